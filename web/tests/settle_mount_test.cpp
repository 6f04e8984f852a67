/*
 * Compiles small pages and reads back the value a Text element was left with, to check how a Theme
 * element changes what its subtree sees. Mounted parses and compiles when it is built; a test then
 * walks to an element with at and evaluates its first positional value with valueOf.
 */
#include <gtest/gtest.h>

#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"

namespace tovik::web {
namespace {

using language::TovikValue;

// Compiles the page and keeps its tree, so what mounting left on the elements can be read.
struct Mounted {
  explicit Mounted(const std::string& text, TovikWebAmbient ambient)
      : compiler(WebCompilerSettings{std::move(ambient)}), root(language::TovikElementParser::fromString(text)) {
    compiler.compileToPlan(*root);
  }
  // Starts at the root and goes one level down per index, so {0, 1, 0, 0} is Column, Theme, inner
  // Column, Text.
  language::TovikElement& at(std::initializer_list<int> path) {
    language::TovikElement* element = root.get();
    for (int index : path) element = element->childElements().at(index).get();
    return *element;
  }
  TovikValue valueOf(language::TovikElement& element) {
    return buildTimeValue(ElementRead::rawAt(element, std::int64_t{0}));
  }
  WebCompiler compiler;
  language::TovikRootElementPtr root;
};

TovikWebAmbient lightAmbient() {
  TovikWebAmbient ambient;
  ambient.theme.asMap()->set("brightness", "light");
  ambient.theme.asMap()->set("accent", "teal");
  return ambient;
}

TEST(SettleMount, ThemeWithModeHandsItsSubtreeALocalTheme) {
  TovikWebAmbient ambient = lightAmbient();
  Mounted page(
      "Column\n  Text {theme.brightness}\n  Theme mode: dark\n    Column\n"
      "      Text {theme.brightness + \"/\" + theme.mode + \"/\" + theme.accent}\n",
      ambient);
  EXPECT_EQ(page.valueOf(page.at({0, 0})), TovikValue("light"));
  // The mode sets both brightness and mode to dark, while accent still comes from the ambient
  // theme.
  EXPECT_EQ(page.valueOf(page.at({0, 1, 0, 0})), TovikValue("dark/dark/teal"));
  // The ambient's own map is left as it was.
  EXPECT_EQ(*ambient.theme.asMap()->find("brightness"), TovikValue("light"));
  EXPECT_EQ(ambient.theme.asMap()->find("mode"), nullptr);
}

TEST(SettleMount, ThemeWithoutModeKeepsTheAmbientTheme) {
  Mounted page("Column\n  Theme\n    Text {theme.brightness}\n", lightAmbient());
  // Without a mode no local theme is left on the element, so the Text below reads the ambient's
  // light.
  EXPECT_EQ(page.at({0, 0}).params.find("theme"), nullptr);
  EXPECT_EQ(page.valueOf(page.at({0, 0, 0})), TovikValue("light"));
}

}  // namespace
}  // namespace tovik::web
