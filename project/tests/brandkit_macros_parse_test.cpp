/*
 * Compiles a brand kit into a document of macro definitions, appends usages of those macros and
 * parses the joined text as one document. The resulting tree is checked in three ways: the parser
 * reported nothing, the top-level elements come in the expected order, and chosen elements dump to
 * exact text. NoticeRecorder gathers the parser's reports during the parse, and dumpInto turns a
 * subtree into comparable text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/parser/tovik_parse_observer.h"
#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_components_compiler.h"
#include "project/brandkit/brand_kit_file.h"
#include "project/templates/project_generator.h"

namespace tovik::project {
namespace {

using language::TovikElement;
using language::TovikElementParser;

// Records every notice about text the parser had to guess at.
class NoticeRecorder : public language::TovikParseObserver {
 public:
  void onUnresolvedMacro(const std::string& name) override { notices.push_back("unresolved " + name); }
  // Offset and width go into the notice so that a failed comparison with the empty list shows
  // where in the compiled text the parser stumbled.
  void onOddIndent(std::int64_t offset, int spaces) override {
    notices.push_back("odd indent at " + std::to_string(offset) + " (" + std::to_string(spaces) + ")");
  }
  void onTabIndent(std::int64_t offset) override { notices.push_back("tab at " + std::to_string(offset)); }
  void onDetachedByIndent(std::int64_t offset, int spaces) override {
    notices.push_back("detached at " + std::to_string(offset) + " (" + std::to_string(spaces) + ")");
  }

  std::vector<std::string> notices;
};

// Appends the element on its own line, then its children one level deeper, at two spaces per
// level. Object parameters get no line of their own: they appear inside toString(), like [#style]
// in the text macro below.
void dumpInto(std::string& out, const TovikElement& element, int indent) {
  out += std::string(static_cast<std::size_t>(indent) * 2, ' ') + element.toString() + "\n";
  element.visitChildElements(
      [&](const language::TovikElementPtr& child) { dumpInto(out, *child, indent + 1); });
}

TEST(BrandKitMacrosDocument, ParsesWithTheDocumentLanguage) {
  BrandKit kit = ProjectGenerator::defaultBrandKit("Sunrise", "bk_5e1f00aa");
  // The numbers and the colour given here do not turn up in the expected dump, because the
  // compiled macro refers to $theme.shadows.card.* instead of copying them.
  kit.shadows.emplace_back(
      "card", BrandShadowSpec{BrandNumber::whole(0), BrandNumber::whole(2), BrandNumber::real(8.0),
                              BrandNumber::whole(0), "#33000000"});
  // The body uses $Text.h3, so this component also covers one macro calling another that is
  // defined in the same document.
  kit.components.push_back(BrandComponent{"Card", "@Card $title\n  Column\n    $Text.h3 $title\n"});
  const std::string document = BrandKitComponentsCompiler::compile(kit);
  ASSERT_FALSE(document.empty());

  // The document as the entry document sees it once imported, followed by usages of its macros.
  const std::string text = document +
                           "\n"
                           "$Text.h1 \"Welcome\"\n"
                           "$Shadow.card\n"
                           "  Text inside\n"
                           "$Card title: \"Plans\"\n";
  NoticeRecorder recorder;
  const auto root = TovikElementParser::fromString(text, &recorder);
  EXPECT_EQ(recorder.notices, std::vector<std::string>{});
  EXPECT_FALSE(root->hasPendingUsages());

  std::vector<std::string> names;
  for (const auto& child : root->childElements()) names.push_back(child->name.value_or("?"));
  // Five text macros come from the default kit, then the shadow and the component added above,
  // then the three usages, each named Macros. The child indexes 0, 5 and 8 used below depend on
  // this order.
  EXPECT_EQ(names,
            (std::vector<std::string>{"@Text.h1", "@Text.h2", "@Text.h3", "@Text.body", "@Text.caption",
                                      "@Shadow.card", "@Card", "Macros", "Macros", "Macros"}));
  EXPECT_NE(root->getMacrosElement("@Shadow.card"), nullptr);

  // The definitions read back as the elements and object parameters they were written as.
  const auto children = root->childElements();
  std::string textMacro;
  dumpInto(textMacro, *children[0], 0);
  EXPECT_EQ(
      textMacro,
      "[@Text.h1] params: {0: \"$text\"}\n"
      "  [Text] params: {0: \"$text\", style: [#style] params: {fontSize: \"$theme.textStyle.h1.fontSize\", "
      "fontWeight: \"w700\", height: \"$theme.textStyle.h1.height\", "
      "letterSpacing: \"$theme.textStyle.h1.letterSpacing\"}}\n");
  std::string shadowMacro;
  dumpInto(shadowMacro, *children[5], 0);
  EXPECT_EQ(
      shadowMacro,
      "[@Shadow.card]\n"
      "  [Container] params: {decoration: [#decoration] params: {boxShadow: [#boxShadow] params: {0: [#0] "
      "params: {color: \"$theme.shadows.card.color\", blurRadius: \"$theme.shadows.card.blur\", "
      "spreadRadius: \"$theme.shadows.card.spread\", offset: [#offset] params: {x: "
      "\"$theme.shadows.card.x\", "
      "y: \"$theme.shadows.card.y\"}}}}} child\n");
  // A usage's children go into the shadow's child slot.
  std::string shadowUsage;
  dumpInto(shadowUsage, *children[8], 0);
  // Four spaces mean two levels below the usage, so the Text has landed inside the Container and
  // not beside it.
  EXPECT_NE(shadowUsage.find("child\n    [Text] params: {0: \"inside\"}\n"), std::string::npos)
      << shadowUsage;
}

}  // namespace
}  // namespace tovik::project
