/*
 * Compiles pages with a Switcher or an IndexedStack and searches the markup, the style sheet and
 * the script for what they became. The point checked is who picks the visible case: the compile
 * when the value cannot change, the script when a handler or the storage can change it, and media
 * queries when it is the size class. A choice left to the script leaves an entry in switchers(),
 * one left to the style sheet goes to mediaSwitchers(), and a settled one leaves neither. The last
 * test writes the media rules directly from a hand-made switcher.
 */
#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/media_switcher_css.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace {

bool switcherPageHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Compiled {
  WebCompiler compiler{WebCompilerSettings{}};
  RenderPlan plan;
  // The parsed tree lives only until the constructor ends. Tests can read the plan and what the
  // compiler keeps, but not the elements.
  explicit Compiled(const std::string& text, TovikWebAmbient ambient = {})
      : compiler(WebCompilerSettings{std::move(ambient)}) {
    auto root = language::TovikElementParser::fromString(text);
    plan = compiler.compileToPlan(*root);
  }
};

// The four spaces make these lines children of a Switcher that is indented by two, so the text has
// to follow directly after the Switcher's line.
constexpr const char* kCases = "    Text \"Alpha\" id: \"a\"\n    Text \"Beta\" id: \"b\"\n";

// No handler writes tab, so its value b is final: the other case is left out and the page needs no
// script.
TEST(SettleSwitchers, UnchangingSwitcherBecomesPlainMarkup) {
  Compiled page(std::string("Column @tab: \"b\"\n  Switcher $tab\n") + kCases);
  EXPECT_FALSE(switcherPageHas(page.plan.html, "Alpha")) << page.plan.html;
  EXPECT_TRUE(switcherPageHas(page.plan.html, "data-tovik-case=\"b\"")) << page.plan.html;
  EXPECT_TRUE(switcherPageHas(page.plan.html, ">Beta</span>"));
  // With a single case left there is no hidden sibling that would have to be kept from taking
  // pointer input.
  EXPECT_FALSE(switcherPageHas(page.plan.html, "pointer-events")) << page.plan.html;
  EXPECT_TRUE(page.compiler.switchers().empty());
  EXPECT_TRUE(page.plan.script.empty()) << page.plan.script;
}

// The value z is no case's id, so the first case is shown instead of an empty place.
TEST(SettleSwitchers, NoMatchingCaseShowsTheFirstCase) {
  Compiled page(std::string("Column @tab: \"z\"\n  Switcher $tab\n") + kCases);
  EXPECT_TRUE(switcherPageHas(page.plan.html, ">Alpha</span>")) << page.plan.html;
  EXPECT_FALSE(switcherPageHas(page.plan.html, "Beta"));
  EXPECT_TRUE(page.compiler.switchers().empty());
}

// The literal "a" stands first, yet the variable's value b decides. The Text without an id can
// never be chosen and is left out.
TEST(SettleSwitchers, CasesNeedAnIdAndTheSwitchFollowsTheFirstVariable) {
  Compiled page(
      "Column @tab: \"b\"\n  Switcher \"a\" $tab\n    Text \"Stray\"\n    Text \"Alpha\" id: \"a\"\n"
      "    Text \"Beta\" id: \"b\"\n");
  EXPECT_FALSE(switcherPageHas(page.plan.html, "Stray")) << page.plan.html;
  EXPECT_FALSE(switcherPageHas(page.plan.html, "Alpha")) << page.plan.html;
  EXPECT_TRUE(switcherPageHas(page.plan.html, ">Beta</span>")) << page.plan.html;
}

// A null variable does not decide, so the literal "b" after it does. Falling back to the first
// case would have shown Alpha.
TEST(SettleSwitchers, AVariableWithoutValueLeavesTheChoiceToTheFirstOtherValue) {
  Compiled page(std::string("Column @tab: null\n  Switcher $tab \"b\"\n") + kCases);
  EXPECT_FALSE(switcherPageHas(page.plan.html, "Alpha")) << page.plan.html;
  EXPECT_TRUE(switcherPageHas(page.plan.html, ">Beta</span>")) << page.plan.html;
}

// Here the id sits on the macro, and the markup of a case is what that macro expands to. The same
// cases are compiled once with a fixed value and once with a value that a button writes.
TEST(SettleSwitchers, MacroCasesShowWhatTheyBuild) {
  const std::string cases = "    @A id: \"a\"\n      Text \"Alpha\"\n    @B id: \"b\"\n      Text \"Beta\"\n";
  Compiled settled("Column @tab: \"a\"\n  Switcher $tab\n" + cases);
  EXPECT_TRUE(switcherPageHas(settled.plan.html, ">Alpha</span>")) << settled.plan.html;
  EXPECT_FALSE(switcherPageHas(settled.plan.html, "Beta")) << settled.plan.html;

  Compiled live("Column @tab: \"b\"\n  TextButton onPressed: (){tab = \"a\"}\n    Text \"go\"\n  Switcher $tab\n" +
                cases);
  EXPECT_TRUE(switcherPageHas(live.plan.html, "data-tovik-case=\"a\"")) << live.plan.html;
  EXPECT_TRUE(switcherPageHas(live.plan.html, "data-tovik-case=\"b\"")) << live.plan.html;
  ASSERT_EQ(live.compiler.switchers().size(), 1u);
  // Both cases stay in the markup, and the entry names the one shown at the start, which is the
  // value of tab in the page text.
  EXPECT_EQ(live.compiler.switchers()[0].active, std::optional<std::string>("b"));
}

TEST(SettleSwitchers, OnlyTheCasesCarryTheGroupAndTheStackClipsAsAStackDoes) {
  Compiled page(
      "Column @tab: \"a\" @i: 0\n  TextButton onPressed: (){tab = \"b\"; i = 1}\n    Text \"go\"\n"
      "  Switcher $tab\n    Text \"Alpha\" id: \"a\"\n  IndexedStack index: $i\n    Text \"Zero\"\n"
      "  IndexedStack index: $i clipBehavior: none\n    Text \"Nil\"\n");
  // The button writes tab and i, so the Switcher and both stacks are driven by the script.
  ASSERT_EQ(page.compiler.switchers().size(), 3u);
  // A style may end up in the sheet or on the element itself, so it is searched for in both
  // together.
  const std::string markup = page.plan.css + page.plan.html;
  EXPECT_FALSE(switcherPageHas(page.plan.html, "<div data-tovik-switch")) << page.plan.html;
  // Case 0 must be the child of a stack, because a stack numbers its children by position while
  // the Switcher's case is named a.
  EXPECT_TRUE(switcherPageHas(page.plan.html, "<span data-tovik-switch=\"1\" data-tovik-case=\"0\"")) << page.plan.html;
  EXPECT_TRUE(switcherPageHas(markup, "display: grid; position: relative; overflow: hidden")) << markup;
  // A stack clips unless clipBehavior is none, which turns the overflow from hidden to visible.
  EXPECT_TRUE(switcherPageHas(markup, "display: grid; position: relative; overflow: visible")) << markup;
}

// Text and lists are rejected with an exception, so a wrong index type does not silently show some
// child.
TEST(SettleSwitchers, AnIndexVariableThatIsNotANumberStopsTheCompile) {
  for (const char* text : {"Column @i: \"one\"\n  IndexedStack index: $i\n    Text \"Zero\"\n",
                           "Column @i: [1]\n  IndexedStack index: $i\n    Text \"Zero\"\n"}) {
    auto root = language::TovikElementParser::fromString(text);
    WebCompiler compiler{WebCompilerSettings{}};
    EXPECT_THROW(compiler.compileToPlan(*root), std::invalid_argument) << text;
  }
  // Null is not an error: it counts as index 0.
  Compiled none("Column @i: null\n  IndexedStack index: $i\n    Text \"Zero\"\n");
  EXPECT_TRUE(switcherPageHas(none.plan.html, "data-tovik-case=\"0\"")) << none.plan.html;
}

// The index 1.7 is cut to 1, so One is visible. As i never changes, no transition is written.
TEST(SettleSwitchers, FractionalIndexCountsItsWholePart) {
  Compiled page("Column @i: 1.7\n  IndexedStack index: $i\n    Text \"Zero\"\n    Text \"One\"\n");
  EXPECT_TRUE(switcherPageHas(page.plan.html, "data-tovik-case=\"1\" style=\"grid-area: 1 / 1; opacity: 1\""))
      << page.plan.html;
  EXPECT_FALSE(switcherPageHas(page.plan.html, "transition")) << page.plan.html;
}

// The button can change tab, so Beta must be in the page from the start although a is shown;
// pointer-events keeps the hidden case from taking clicks.
TEST(SettleSwitchers, ClientDrivenSwitcherKeepsEveryCaseAndItsEntry) {
  Compiled page(std::string("Column @tab: \"a\"\n  TextButton onPressed: (){tab = \"b\"}\n    Text \"go\"\n"
                            "  Switcher $tab\n") +
                kCases);
  const std::string& html = page.plan.html;
  EXPECT_TRUE(switcherPageHas(html, "Alpha")) << html;
  EXPECT_TRUE(switcherPageHas(html, "Beta"));
  EXPECT_TRUE(switcherPageHas(html, "data-tovik-case=\"a\""));
  EXPECT_TRUE(switcherPageHas(html, "data-tovik-case=\"b\""));
  EXPECT_TRUE(switcherPageHas(page.plan.css + html, "pointer-events: none"));
  ASSERT_EQ(page.compiler.switchers().size(), 1u);
  const SwitcherRecord& record = page.compiler.switchers()[0];
  // The entry holds what switching needs: the case shown first, the group number used in the
  // markup, and the variable itself, which still has its start value.
  EXPECT_EQ(record.active, std::optional<std::string>("a"));
  EXPECT_EQ(record.group, 0);
  // A Switcher is recorded as selectOne, an IndexedStack as keepAll.
  EXPECT_EQ(record.cases, SwitcherCases::selectOne);
  ASSERT_TRUE(record.variable);
  EXPECT_EQ(record.variable->value(), language::TovikValue("a"));
}

// The button does write inner, but its Switcher is case y of an outer one that is fixed to x. As
// that case is left out, an entry would point at markup that is not in the page.
TEST(SettleSwitchers, SwitcherInsideALeftOutCaseLeavesNoEntry) {
  Compiled page(
      "Column @outer: \"x\" @inner: \"a\"\n  TextButton onPressed: (){inner = \"b\"}\n    Text \"go\"\n"
      "  Switcher $outer\n    Text \"Ex\" id: \"x\"\n    Switcher $inner id: \"y\"\n"
      "      Text \"Alpha\" id: \"a\"\n      Text \"Beta\" id: \"b\"\n");
  EXPECT_TRUE(page.compiler.switchers().empty());
  EXPECT_FALSE(switcherPageHas(page.plan.html, "Alpha")) << page.plan.html;
  EXPECT_FALSE(switcherPageHas(page.plan.script, "data-tovik-switch")) << page.plan.script;
}

TEST(SettleSwitchers, StorageDrivenSwitcherIsLeftToTheBrowser) {
  // The stored value is only known in the browser: both cases stay, and the script picks one.
  Compiled page(std::string("Storage @tab: \"b\"\n  Switcher $tab\n") + kCases);
  EXPECT_TRUE(switcherPageHas(page.plan.html, "Alpha"));
  EXPECT_TRUE(switcherPageHas(page.plan.html, "Beta")) << page.plan.html;
  // No handler writes tab; being kept in the storage is enough to leave the choice to the browser.
  ASSERT_EQ(page.compiler.switchers().size(), 1u);
  EXPECT_TRUE(switcherPageHas(page.plan.script, "_rstoreGet(")) << page.plan.script;
  EXPECT_TRUE(switcherPageHas(page.plan.script, "data-tovik-switch")) << page.plan.script;
}

// Unlike a Switcher, a stack with a fixed index drops none of its children; the inactive ones are
// faded and stay in the markup.
TEST(SettleSwitchers, UnchangingIndexedStackKeepsEveryChildFaded) {
  Compiled page(
      "Column @i: 1\n  IndexedStack index: $i\n    Text \"Zero\"\n    Text \"One\"\n    Text \"Two\"\n");
  const std::string& html = page.plan.html;
  for (const char* text : {"Zero", "One", "Two"}) EXPECT_TRUE(switcherPageHas(html, text)) << text << html;
  EXPECT_TRUE(switcherPageHas(html, "data-tovik-case=\"1\""));
  // Two inactive children share one style: opacity 0 without pointer input.
  EXPECT_TRUE(switcherPageHas(page.plan.css + html, "opacity: 0; pointer-events: none")) << page.plan.css << html;
  // All three children are there, but nothing can change the index, so there is no entry for a
  // script.
  EXPECT_TRUE(page.compiler.switchers().empty());
}

TEST(SettleSwitchers, ClientDrivenIndexedStackRecordsItsIndex) {
  Compiled page(
      "Column @i: 0\n  TextButton onPressed: (){i = 2}\n    Text \"go\"\n"
      "  IndexedStack index: $i\n    Text \"Zero\"\n    Text \"One\"\n");
  ASSERT_EQ(page.compiler.switchers().size(), 1u);
  // The index is recorded as text, in the same field that holds a Switcher's id.
  EXPECT_EQ(page.compiler.switchers()[0].active, std::optional<std::string>("0"));
  EXPECT_EQ(page.compiler.switchers()[0].cases, SwitcherCases::keepAll);
}

TEST(SettleSwitchers, SizeClassSwitcherIsLeftToTheStyleSheet) {
  TovikWebAmbient ambient;
  ambient.sizeClass = std::make_shared<language::TovikSubscribeVariable>(language::TovikValue("expanded"));
  // The theme entry holds the very variable that sizeClass points to, so the path $theme.sizeClass
  // leads to the size class itself.
  ambient.theme.asMap()->set("sizeClass", language::TovikValue(ambient.sizeClass));
  Compiled page(
      "Column\n  Switcher $theme.sizeClass\n    Text \"Small\" id: \"compact\"\n"
      "    Row id: \"expanded\"\n      Text \"Wide\"\n",
      ambient);
  EXPECT_TRUE(page.compiler.switchers().empty());
  ASSERT_EQ(page.compiler.mediaSwitchers().size(), 1u);
  const MediaSwitcher& media = page.compiler.mediaSwitchers()[0];
  EXPECT_EQ(media.caseValues, (std::vector<std::string>{"compact", "expanded"}));
  // Each case needs its own display value, since the rules hide a case with display: none and have
  // to restore the right one afterwards.
  EXPECT_EQ(media.caseDisplays.size(), 2u);
  EXPECT_TRUE(switcherPageHas(page.plan.html, "Small"));
  EXPECT_TRUE(switcherPageHas(page.plan.html, "Wide"));
  // Cases are switched by display and not faded, so no opacity may appear.
  EXPECT_FALSE(switcherPageHas(page.plan.html + page.plan.pageCss, "opacity")) << page.plan.html << page.plan.pageCss;
  const std::string& css = page.plan.pageCss;
  const std::string group = "[data-tovik-switch=\"0\"] > [data-tovik-case";
  // Both selectors weigh the same in CSS, so the later rule wins: all cases are hidden first and
  // then one is shown. Turned round, nothing would be visible. At 800 pixels the base rules would
  // show expanded, but the middle query hides both cases again and shows compact.
  EXPECT_TRUE(switcherPageHas(css, group + "] { display: none; }\n" + group + "=\"expanded\"] { display: ")) << css;
  // The medium band is no case, so it shows the first one, as the compact band does.
  for (const char* query :
       {"@media (max-width: 599.98px) {\n", "@media (min-width: 600px) and (max-width: 1239.98px) {\n"})
    EXPECT_TRUE(switcherPageHas(css, query + ("  " + group) + "] { display: none; }\n  " + group +
                             "=\"compact\"] { display: block; }\n}\n"))
        << query << css;
  // The media queries do the whole switching, so the page needs no script.
  EXPECT_TRUE(page.plan.script.empty()) << page.plan.script;
}

TEST(SettleSwitchers, MediaSwitcherCssQuotesItsCases) {
  // The fields are the display values, the case values and the group number. The first case value
  // holds a quote and a closing style tag, the second display a brace.
  MediaSwitcher media{{"inline-flex", "x;}"}, {"a\"b</style>", "c"}, 2};
  // No case is called wide, so the base rules show the first case.
  std::string css = mediaSwitcherCss({media}, "wide", {{"c", "@media (max-width: 9px)"}});
  // The quote gets a backslash and the < becomes \3c, whose trailing space ends the escape.
  // Written as it is, the value would close the style element.
  EXPECT_TRUE(switcherPageHas(css, "[data-tovik-case=\"a\\\"b\\3c /style>\"] { display: inline-flex; }")) << css;
  // A display that could end its rule falls back to block.
  EXPECT_TRUE(
      switcherPageHas(css,
          "@media (max-width: 9px) {\n  [data-tovik-switch=\"2\"] > [data-tovik-case] { display: none; }\n"
          "  [data-tovik-switch=\"2\"] > [data-tovik-case=\"c\"] { display: block; }\n}\n"))
      << css;
  // A switcher without cases writes no rules at all.
  EXPECT_TRUE(mediaSwitcherCss({MediaSwitcher{}}, "wide", {}).empty());
}

}  // namespace
}  // namespace tovik::web
