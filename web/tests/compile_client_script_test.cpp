/*
 * Compiles small documents to a plan and checks which JavaScript, HTML and CSS come out of them.
 * Each test goes through one helper that parses the text, compiles it and returns the plan, then
 * looks for fragments in the plan's strings. The common thread is that the script holds what the
 * page needs in the browser: a page whose variables never change, or whose changes CSS can follow,
 * gets an empty script. Warnings are part of the result too, since a handler that cannot be
 * translated is reported and does not stop the compile.
 */
#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace compile_client_script_test {

// The compiler and the parsed tree are locals that end with the call, so a test can rely on the
// returned plan alone. A test that needs the compiler's records has to keep the compiler itself.
RenderPlan compilePage(const std::string& text, TovikWebAmbient ambient = {}) {
  WebCompiler compiler{WebCompilerSettings{std::move(ambient)}};
  auto root = language::TovikElementParser::fromString(text);
  return compiler.compileToPlan(*root);
}

// Matches anywhere in the text. The searched names stop at the underscore, as in `state.count_`,
// so the tests do not depend on what the compiler appends to a variable's name.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CompileClientScript, CounterPageIsLiveWithOnlyItsHelpers) {
  auto plan = compilePage(
      "Column @count: 0\n  ElevatedButton onPressed: (){count++}\n    Text \"Add\"\n  Text $\"Count: "
      "${count}\"\n"
      "  Container height: 10 width: {count * 2}\n");
  EXPECT_TRUE(plan.warnings.empty());
  EXPECT_TRUE(has(plan.html, "<button type=\"button\" class=\"rbtn\" id=\"r0\"")) << plan.html;
  EXPECT_TRUE(has(plan.html, "data-tovik-vars=\"v-count_")) << plan.html;
  // The width `{count * 2}` turns into a `calc()` over a custom property, so a click has to
  // publish the new count through `_pubVar` and the browser works out the width itself.
  EXPECT_TRUE(has(plan.html, "width: calc(calc(var(--v-count_")) << plan.html;
  EXPECT_TRUE(has(plan.pageCss, "@property --v-count_")) << plan.pageCss;
  const std::string& script = plan.script;
  EXPECT_TRUE(script.starts_with("(function () {\n"));
  EXPECT_TRUE(has(script, ".addEventListener('click', (ev) => { state.count_"));
  EXPECT_TRUE(has(script, ".textContent = ('Count: ' + state.count_"));
  EXPECT_TRUE(has(script, "_pubVar('v-count_"));
  // These helpers belong to features the page does not use. The `//` entry also keeps comments out
  // of the script.
  for (const char* unused : {"const R$ =", "R$op", "R$theme", "R$nav", "_rstoreGet", "TOVIK_DATA", "//"})
    EXPECT_FALSE(has(script, unused)) << unused;
}

TEST(CompileClientScript, StaticPageHasNoScript) {
  auto plan = compilePage("Column @title: \"Hi\"\n  Text $title\n  Container width: 10\n");
  // No handler writes `title`, so its value is put into the HTML as fixed text and nothing is left
  // to run.
  EXPECT_TRUE(plan.script.empty()) << plan.script;
  EXPECT_TRUE(has(plan.html, ">Hi</span>"));
}

TEST(CompileClientScript, StorageRuntimeAndHandlerRefusals) {
  auto plan = compilePage(
      "Storage @visits: 1\n  Column @f: 0\n    Text $visits\n    TextButton onPressed: (){visits = visits + "
      "1}\n"
      "      Text \"+\"\n    TextButton onPressed: (){f(1)}\n      Text \"?\"\n");
  // The stored name and the start value 1 come straight from `@visits: 1`; the write back uses the
  // same name, so both must change together.
  EXPECT_TRUE(has(plan.script, "_rstoreGet('visits', 1, 0)")) << plan.script;
  EXPECT_TRUE(has(plan.script, "_rstoreSet('visits', state.visits_"));
  EXPECT_TRUE(has(plan.script, "R$op.add(")) << plan.script;
  EXPECT_TRUE(has(plan.script, "const R$op={"));
  // `f` holds the number 0, so calling `f(1)` cannot be translated. That one handler is dropped
  // with a warning, while the `visits` handler of the same page still compiles.
  ASSERT_EQ(plan.warnings.size(), 1u);
  EXPECT_EQ(plan.warnings[0].code, "web_noop_action");
  EXPECT_TRUE(plan.warnings[0].message.starts_with(
      "the handler cannot be built for the web (UnsupportedExpression("));
}

TEST(CompileClientScript, BoundAddressesPassTheUrlGuard) {
  auto plan = compilePage(
      "Column @link: \"/a\"\n  Text \"go\" onTap: (){link = \"javascript:alert(1)\"}\n"
      "  Text \"x\"\n    #web href: $link\n");
  // The tap replaces `/a` while the page is open, so the address has to pass `_rurl` in the
  // browser at the time it is applied, not just once during the build.
  EXPECT_TRUE(has(plan.script, "_u = _rurl(state.link_")) << plan.script;
  EXPECT_TRUE(has(plan.script, "function _rurl(v)"));
}

TEST(CompileClientScript, SizeClassStylesBecomeMediaRules) {
  TovikWebAmbient ambient;
  ambient.sizeClass = std::make_shared<language::TovikSubscribeVariable>(language::TovikValue("expanded"));
  // The theme entry wraps the same variable as `ambient.sizeClass`, so `theme.sizeClass` in the
  // document reads the very variable the compiler is given as the size class.
  ambient.theme.asMap()->set("sizeClass", language::TovikValue(ambient.sizeClass));
  auto plan = compilePage(
      "Column\n  Container height: 20 width: {theme.sizeClass == \"compact\" ? 100 : 300}\n", ambient);
  // The build runs with `expanded`, which gives 300px as the base width. The compact band differs
  // with 100px and gets a rule that ends just below 600px.
  EXPECT_TRUE(has(plan.pageCss, "@media (max-width: 599.98px) { #r0 { width: 100px; } }")) << plan.pageCss;
  EXPECT_FALSE(has(plan.pageCss, "(min-width: 600px) and (max-width: 1239.98px) { #r0 { width: 100px"))
      << plan.pageCss;
  // The medium band shows the widest value, so it needs no rule of its own.
  EXPECT_FALSE(has(plan.pageCss, "(min-width: 600px)")) << plan.pageCss;
  // The media rules do the whole switch, so no script is needed for the size class.
  EXPECT_TRUE(plan.script.empty());
}

}  // namespace compile_client_script_test
}  // namespace tovik::web
