#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/regex/js_regex.h"
#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace gallery_test {

std::string pageText(const std::string& relative = "/gallery.tovik") {
  std::ifstream in(std::string(TOVIK_TEST_DATA_DIR) + relative, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The gallery holds an element of every kind the builders serve; it compiles without a warning.
TEST(WebGallery, EveryElementKindCompilesWithoutWarnings) {
  std::string text = pageText();
  ASSERT_FALSE(text.empty());
  WebCompiler compiler{WebCompilerSettings{}};
  auto root = language::TovikElementParser::fromString(text);
  auto plan = compiler.compileToPlan(*root);
  for (const auto& warning : plan.warnings) ADD_FAILURE() << warning.code << ": " << warning.message;
  for (const char* marker : {"class=\"rctl rctl-sl\"", "tovik-md", "data-tovik-dialog=\"about\"",
                             "class=\"fbox\"", "rfield-box", "<form", "rfadein", "data-tovik-wait", "<h1"}) {
    EXPECT_NE(plan.html.find(marker), std::string::npos) << marker;
  }
  EXPECT_NE(plan.script.find("R$form"), std::string::npos);
}

// The kinds the compiler builds itself, each reaching its runtime piece.
TEST(WebGallery, TheCompilersOwnElementKindsCompileWithoutWarnings) {
  std::string text = pageText("/e2e/element_kinds_page.tovik");
  ASSERT_FALSE(text.empty());
  WebCompiler compiler{WebCompilerSettings{}};
  auto root = language::TovikElementParser::fromString(text);
  auto plan = compiler.compileToPlan(*root);
  for (const auto& warning : plan.warnings) ADD_FAILURE() << warning.code << ": " << warning.message;
  for (const char* marker :
       {"data-tovik-size=\"0\"", "data-tovik-size=\"1\"", "data-tovik-animsize=\"0\"", "Popover content",
        "Filter chip", "Tile subtitle", "Dismissible row", "Half faded"}) {
    EXPECT_NE(plan.html.find(marker), std::string::npos) << marker;
  }
  EXPECT_EQ(plan.html.find("Swipe me"), std::string::npos);
  EXPECT_NE(plan.script.find("_animSize(0);"), std::string::npos);
  // Each measured box is handed to the size piece, directly or through a call of a shared shape.
  EXPECT_NE(plan.script.find("function _size("), std::string::npos);
  for (const char* box : {"0", "1"}) {
    const auto call = base::JsRegex::compile(std::string("_size\\(") + box + ", |_h[0-9]+\\(" + box + "\\);");
    EXPECT_TRUE(call.test(plan.script)) << box << plan.script;
  }
  EXPECT_NE(plan.css.find("@container ("), std::string::npos);
}

}  // namespace gallery_test
}  // namespace tovik::web
