// Lists whose rows the browser renders, build-time repeats, tickers and form submits, as
// compiled pages carry them.

#include <gtest/gtest.h>

#include <algorithm>

#include "language/parser/tovik_element_parser.h"
#include "web/client/runtime_name_check.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace client_lists_test {

// Compiles the page text once, on construction, and keeps the plan for the tests to search: `has`
// looks in the script, while `html` and `count` look in the HTML. Matches are plain substrings, so
// a test must choose a part that cannot occur elsewhere by chance.
struct ListPage {
  explicit ListPage(const std::string& text) {
    auto root = language::TovikElementParser::fromString(text);
    plan = compiler.compileToPlan(*root);
  }
  bool has(const std::string& part) const { return plan.script.find(part) != std::string::npos; }
  bool html(const std::string& part) const { return plan.html.find(part) != std::string::npos; }
  // Counts only warnings that have this exact code and contain `part` in their message, so a test
  // can also require that there are none.
  std::size_t warningsWith(const std::string& code, const std::string& part) const {
    return std::count_if(plan.warnings.begin(), plan.warnings.end(), [&](const CompileWarning& warning) {
      return warning.code == code && warning.message.find(part) != std::string::npos;
    });
  }
  std::size_t count(const std::string& part) const {
    std::size_t n = 0;
    // Moving on by one character finds every occurrence, even overlapping ones.
    for (std::size_t at = plan.html.find(part); at != std::string::npos; at = plan.html.find(part, at + 1))
      ++n;
    return n;
  }
  WebCompiler compiler{WebCompilerSettings{}};
  RenderPlan plan;
};

// The last button writes `links`, which is what moves the rows into the browser. The `javascript:`
// entry gives the URL guard something to deal with, and `picked` is a page variable written from
// inside a row.
const char* const kLinksPage =
    "Column @links: [\"https://a.example/\", \"javascript:alert(1)\"] @picked: -1\n"
    "  ListView.builder itemCount: {links.length}\n"
    "    @Row\n"
    "      Column\n"
    "        Text {links[index]}\n"
    "          #web href: {links[index]}\n"
    "        TextButton onPressed: (){picked = index}\n"
    "          Text \"Pick\"\n"
    "  TextButton onPressed: (){links = links + [\"/local\"]}\n"
    "    Text \"Add\"\n"
    "  Text {picked}\n";

TEST(ClientLists, RowsReadingAWrittenListRenderInTheBrowserBehindTheGuards) {
  ListPage page(kLinksPage);
  // An empty set means that each runtime name the script uses is also defined in it. The script is
  // printed on failure.
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
  EXPECT_TRUE(page.html("data-tovik-list=\"0\"")) << page.plan.html;
  EXPECT_TRUE(page.has("function _litem_0(_i) { return '\\u003cli")) << page.plan.script;
  // Data reaches the row markup only through the URL guard and the escaper.
  EXPECT_TRUE(page.has("href=\"' + _resc(_rurl(")) << page.plan.script;
  // A call alone is not enough; both helpers must be shipped with the page.
  EXPECT_TRUE(page.has("function _rurl(") && page.has("function _resc("));
  // The last argument is the most rows the browser renders.
  EXPECT_TRUE(page.has("_litem_0, 10000);")) << page.plan.script;
  // Each row carries its index, which is put in when the row is rendered.
  EXPECT_TRUE(page.has("data-tovik-i=\"' + _i + '\""));
  // The row's button writes the page variable with the row index.
  EXPECT_TRUE(page.has("function _lact_0_0(_i, _e) {")) << page.plan.script;
  EXPECT_TRUE(page.has("= _i;"));
  // The names count lists first and actions second: `_lact_0_0` is action 0 of list 0, and the
  // list's actions are registered together.
  EXPECT_TRUE(page.has("var _lc_0 = _rlistActs(0, [_lact_0_0]);"));
  EXPECT_EQ(page.warningsWith("web_unsupported_value", "client list"), 0u);
  // The count reads through the list, so it follows the list's changes.
  EXPECT_TRUE(page.has("_rlist(0, state.links_")) << page.plan.script;
  EXPECT_TRUE(page.has("?.['length'], state.links_"));
}

TEST(ClientLists, ARowActionTheBrowserCannotRunKeepsTheRowsButNotTheListener) {
  // `f` is a number, so `f(1)` cannot become a browser call. The Swap button writes `names`, which
  // still makes this a browser-rendered list.
  ListPage page(
      "Column @names: [\"a\"] @f: 0\n  ListView.builder itemCount: {names.length}\n    @Row\n      Column\n"
      "        Text {names[index]}\n        TextButton onPressed: (){f(1)}\n          Text \"Go\"\n"
      "  TextButton onPressed: (){names = [\"b\"]}\n    Text \"Swap\"\n");
  EXPECT_TRUE(page.has("function _litem_0(_i)")) << page.plan.script;
  // Without a usable action no listener is set up at all, so the script holds no reference to a
  // missing function.
  EXPECT_FALSE(page.has("_lc_0"));
  EXPECT_EQ(
      page.warningsWith("web_unsupported_value",
                        "client list: a row expression cannot run in the browser (UnsupportedExpression("),
      1u);
}

TEST(ClientLists, RowsOfFixedDataStayBuiltAndCarryNoListScript) {
  // Nothing on this page writes `names`, so the rows cannot change after the build and are written
  // straight into the HTML.
  ListPage page(
      "Column @names: [\"a\", \"b\"]\n  ListView.builder itemCount: 2\n    @Row\n      Text "
      "{names[index]}\n");
  EXPECT_FALSE(page.has("_litem_"));
  EXPECT_FALSE(page.html("data-tovik-list"));
  // One item marker for each of the two rows.
  EXPECT_EQ(page.count("data-tovik-item="), 2u);
}

TEST(ClientLists, MoreRowsThanThePageRendersAreCappedWithAWarning) {
  // The rows read `n`, which the button changes, so the list is rendered in the browser although
  // its count is a fixed number.
  ListPage page(
      "Column @n: 20000\n  ListView.builder itemCount: 20000\n    @Row\n      Text {n + index}\n"
      "  TextButton onPressed: (){n = n + 1}\n    Text \"More\"\n");
  // The script receives the full count; the limit is applied separately and does not change this
  // number.
  EXPECT_TRUE(page.has("_rlist(0, 20000, ")) << page.plan.script;
  EXPECT_EQ(page.warningsWith("web_unsupported_value", "the browser renders the first 10000"), 1u);
}

TEST(Repeats, ExpandAtBuildTimeWithinTheCap) {
  struct Case {
    const char* params;
    std::size_t items;
  };
  // A negative count gives no items, 2.9 is cut to 2, a `values` list counts its entries, and
  // 20000 stops at the cap of 10000.
  for (const Case& c : {Case{"count: 3", 3}, Case{"count: -2", 0}, Case{"count: 2.9", 2},
                        Case{"values: [1, 2, 3, 4]", 4}, Case{"count: 20000", 10000}}) {
    ListPage page(std::string("Column\n  Repeat ") + c.params +
                  "\n    @Cell id: \"itemBuilder\"\n      Text \"x\"\n");
    EXPECT_EQ(page.count("data-tovik-item="), c.items) << c.params;
    // Item numbers start at 0, so the last of two items is 1.
    if (c.items == 2) {
      EXPECT_TRUE(page.html("data-tovik-item=\"1\"")) << c.params;
    }
    // Only the capped case may warn; for the other counts the same search must find nothing.
    EXPECT_EQ(page.warningsWith("web_unsupported_value", "`Repeat` `count`: 20000 items"),
              c.items == 10000 ? 1u : 0u)
        << c.params;
  }
}

TEST(Repeats, NestedRepeatsShareOneCapOnTheProductOfTheirCounts) {
  // Each count is far below 10000 on its own, but the product would be 200 * 200 = 40000 items.
  ListPage page(
      "Column\n  Repeat count: 200\n    @Cell id: \"itemBuilder\"\n      Column\n        Repeat count: 200\n"
      "          @Dot id: \"itemBuilder\"\n            Text \"x\"\n");
  // 200 outer items, each with the 50 inner ones that keep the product at the cap.
  EXPECT_EQ(page.count("data-tovik-item="), 200u + 200u * 50u);
  // The inner repeat is built once per outer item, yet its warning appears a single time, not 200
  // times.
  EXPECT_EQ(
      page.warningsWith("web_unsupported_value",
                        "`Repeat` `count`: 200 items are more than a page builds; the first 50 are built"),
      1u);
}

TEST(Repeats, WithoutAnItemTemplateYieldNothingAndWarnOnce) {
  // Only a template with the id "itemBuilder" is used, so the one named "other" is ignored.
  ListPage page("Column\n  Repeat count: 2\n    @Cell id: \"other\"\n      Text \"x\"\n  Text \"after\"\n");
  EXPECT_EQ(page.count("data-tovik-item="), 0u);
  // The missing template empties the repeat but leaves its siblings in place.
  EXPECT_TRUE(page.html("after"));
  // A single warning for the repeat, although its count is 2.
  EXPECT_EQ(page.warningsWith("web_noop_action", "`Repeat` without an `@Macros id:itemBuilder` template"),
            1u);
}

TEST(Repeats, AVariableWrittenInsideAnItemStaysLive) {
  // Items, switcher cases and paint copies are trees of their own; a handler in one that writes
  // a page variable must keep that variable in the browser, not bake it.
  for (const char* items :
       {"  Repeat count: 3\n    @Cell id: \"itemBuilder\"\n      TextButton onPressed: (){n++}\n"
        "        Text \"+\"\n",
        "  Switcher \"a\"\n    @Case id: \"a\"\n      TextButton onPressed: (){n++}\n"
        "        Text \"+\"\n"}) {
    // `n` is declared and shown outside the item and written only inside it. If the inner handler
    // were overlooked, the last text would be fixed at 0.
    ListPage page(std::string("Column @n: 0\n") + items + "  Text $n\n");
    EXPECT_TRUE(page.has("++")) << items << page.plan.script;
    // Setting `textContent` shows that the outer text is updated in the browser.
    EXPECT_TRUE(page.has("textContent")) << items << page.plan.script;
  }
}

TEST(Tickers, RunTheHandlerAndReturnItsLastValue) {
  // The handler's last expression, `n < 3`, is its result and has to become a `return` in the
  // script.
  ListPage page(
      "Column @n: 0\n  Ticker duration: 250 onTick: (){n = n + 1; n < 3}\n    Text {n}\n"
      "  Ticker duration: 0 onTick: (){n = 9}\n    Text \"still here\"\n");
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
  // The definition contains `_ticker(` as well, so the search below starts just past the call with
  // 250.
  EXPECT_TRUE(page.has("function _ticker(")) << page.plan.script;
  EXPECT_TRUE(page.has("_ticker(250, function () { ")) << page.plan.script;
  EXPECT_TRUE(page.has("return (")) << page.plan.script;
  // A period of 0 registers nothing, but the child still renders.
  EXPECT_EQ(page.plan.script.find("_ticker(", page.plan.script.find("_ticker(250") + 1), std::string::npos);
  // The ticker is only a wrapper, so its child does not depend on a usable period.
  EXPECT_TRUE(page.html("still here"));
}

TEST(FormSubmits, AFieldNamedAfterAPageVariableKeepsThatVariableInTheState) {
  // The field is called `name` like the page variable, and submitting the form may change it.
  // Nothing writes `other`.
  ListPage page(
      "Column @name: \"none\" @other: \"x\"\n  Form\n    TextFormField name: name\n"
      "    ElevatedButton onPressed: \"form:submit\"\n      Text \"Send\"\n  Text $\"Saved: ${name}\"\n  "
      "Text $\"Kept: ${other}\"\n");
  // A state key starts with the variable's name and an underscore, so `name_` shows a live
  // variable. The missing `other_` means that its text was fixed at build time.
  EXPECT_TRUE(page.has("name_")) << page.plan.script;
  EXPECT_FALSE(page.has("other_"));
}

// An author's anchor stays the element's id when the element is also updated by the script,
// and the script finds the element by that id; an anchor of any text stays one literal.
TEST(Anchors, ABoundElementKeepsItsAnchorAndTheScriptFindsItByIt) {
  // The `#` in front of a key marks an anchor and is not part of the id. Both texts depend on `n`,
  // so the script has to find both elements.
  ListPage page(
      "Column @n: 0\n"
      "  Text {n} key: \"#count\"\n"
      "  Text {n + 1} key: \"#it's\"\n"
      "  TextButton onPressed: (){n++}\n"
      "    Text \"Add\"\n");
  // Exactly one, so the id is neither repeated nor given to another element.
  EXPECT_EQ(page.count("id=\"count\""), 1u) << page.plan.html;
  EXPECT_TRUE(page.has("getElementById('count')")) << page.plan.script;
  // Inside double quotes an apostrophe may be escaped or not; the browser reads the same id either
  // way.
  EXPECT_TRUE(page.html("id=\"it&#39;s\"") || page.html("id=\"it's\"")) << page.plan.html;
  // The script's literal is in single quotes, so here the apostrophe needs a backslash.
  EXPECT_TRUE(page.has("getElementById('it\\'s')")) << page.plan.script;
  EXPECT_EQ(undefinedRuntimeNames(page.plan.script), std::set<std::string>{}) << page.plan.script;
}

TEST(Anchors, StyleRulesNameAnAnchoredElementByAnEscapedSelector) {
  struct Case {
    const char* anchor;
    const char* selector;
  };
  // A selector name cannot start with a digit, so "2nd" becomes `\32 nd`: the hex code of "2" and
  // a space that ends it. A digit after a leading hyphen, a dot and a space are escaped the same
  // way, while `é`, `_` and inner hyphens stay. An empty anchor falls back to the generated id,
  // `r7` for node 7.
  const Case cases[] = {{"count", "#count"}, {"2nd", "#\\32 nd"}, {"a.b c", "#a\\2e b\\20 c"},
                        {"-1", "#-\\31 "},   {"é_x-y", "#é_x-y"}, {"", "#r7"}};
  for (const Case& test : cases) {
    WebNode node("span");
    node.id = 7;
    node.anchor = test.anchor;
    EXPECT_EQ(cssIdSelectorOf(node), test.selector) << test.anchor;
  }
}

}  // namespace client_lists_test
}  // namespace tovik::web
