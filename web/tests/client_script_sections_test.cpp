/*
 * Checks which sections a compiled page script contains and in what order. The tests compile small
 * pages through compilePage and search the script text, with expectInOrder for the cases where the
 * sequence matters. The pages vary what is stored, read or changed, because a script carries a
 * section only when the page needs it, down to an empty script for a static page.
 */
#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace client_script_sections_test {

RenderPlan compilePage(const std::string& text, TovikWebAmbient ambient = {},
                       SourceStamps stamps = SourceStamps::off) {
  WebCompilerSettings settings{std::move(ambient)};
  settings.stampSources = stamps;
  WebCompiler compiler{std::move(settings)};
  auto root = language::TovikElementParser::fromString(text);
  return compiler.compileToPlan(*root);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The markers must appear in this order, each once at least.
void expectInOrder(const std::string& script, const std::vector<std::string>& markers) {
  // at moves past each match, so the next marker must begin after the previous one ends. With
  // markers "ab" and "b", the text "ab" fails because the search for "b" starts at 2.
  std::size_t at = 0;
  for (const auto& marker : markers) {
    std::size_t found = script.find(marker, at);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << marker << "\n" << script;
    at = found + marker.size();
  }
}

TovikWebAmbient ambientWithBrightness() {
  TovikWebAmbient ambient;
  ambient.brightness = std::make_shared<language::TovikSubscribeVariable>(language::TovikValue("light"));
  // The theme map gets the same shared variable as ambient.brightness, not a second one with an
  // equal value.
  ambient.theme.asMap()->set("brightness", language::TovikValue(ambient.brightness));
  return ambient;
}

TEST(ClientScriptSections, StorageCounterWritesItsSectionsInOrder) {
  auto plan = compilePage(
      "Storage @visits: 1\n  Column\n    Text $visits\n    TextButton onPressed: (){visits = visits + 1}\n"
      "      Text \"+\"\n");
  const std::string& script = plan.script;
  // The declared value 1 shows up twice, as the fallback given to _rstoreGet and in the d map.
  // Keys such as visits_ are cut short because the rest of the key is left open.
  expectInOrder(script,
                {"(function () {\n", "const R$op={", "const _eff = {};", "function _rstoreGet(k,d,s)",
                 "const state = new Proxy({visits_", ":_rstoreGet('visits', 1, 0)", "function _on(",
                 "const R$store = {", "d: { 'visits': 1 }", "k: { 'visits': 'visits_", "_names: [ 'visits' ]",
                 "R$store._declare();", "_on([", "_rstoreSet('visits', state.visits_", "})();"});
  EXPECT_TRUE(script.ends_with("})();\n")) << script;
  // Comment lines of runtime pieces never ship, and no runtime table is needed.
  EXPECT_FALSE(has(script, "\n//"));
  EXPECT_FALSE(has(script, "const R$={"));
  EXPECT_FALSE(has(script, "TOVIK_DATA"));
  // Helpers that no other section calls stay out.
  EXPECT_FALSE(has(script, "function _rframe(")) << script;
  EXPECT_FALSE(has(script, "function _rurl("));
}

TEST(ClientScriptSections, ThemeVariableOnlyWhenRead) {
  auto unread = compilePage("Column @n: 0\n  Text $n\n  TextButton onPressed: (){n++}\n    Text \"+\"\n",
                            ambientWithBrightness());
  EXPECT_FALSE(has(unread.script, "R$theme")) << unread.script;
  EXPECT_FALSE(has(unread.script, "R$theme.eff()"));

  auto read = compilePage(
      "Column @n: 0\n  Text {theme.brightness}\n  TextButton onPressed: (){n++}\n    Text \"+\"\n",
      ambientWithBrightness());
  // A const cannot be used before its declaration has run, so R$theme must stand above the state
  // that calls R$theme.eff() while being built.
  expectInOrder(read.script, {"const R$theme=(function(){", "const _eff = {};", ":R$theme.eff()",
                              "function _on(", "R$theme.on(function (_v) { state."});
}

TEST(ClientScriptSections, PreviewExposureNamesTheBrowserChangedVariables) {
  auto plan =
      compilePage("Column @count: 0\n  Text $count\n  TextButton onPressed: (){count++}\n    Text \"+\"\n",
                  {}, SourceStamps::on);
  EXPECT_TRUE(has(plan.script, "window.__tovikState = state; window.__tovikVars = { 'count': 'count_"))
      << plan.script;
  auto plain =
      compilePage("Column @count: 0\n  Text $count\n  TextButton onPressed: (){count++}\n    Text \"+\"\n");
  EXPECT_FALSE(has(plain.script, "__tovikState"));
}

TEST(ClientScriptSections, PagesWithoutLiveCodeHaveNoScript) {
  // Nothing here can change after loading, so script is an empty string and not a wrapper without
  // content.
  EXPECT_TRUE(compilePage("Column\n  Text \"Hello\"\n").script.empty());
  // A variable nothing changes stays in the markup.
  EXPECT_TRUE(compilePage("Column @label: \"x\"\n  Text $label\n").script.empty());
}

}  // namespace client_script_sections_test
}  // namespace tovik::web
