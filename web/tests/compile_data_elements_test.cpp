// The compile methods of the data elements, lifecycle elements and observers: what they record
// for the browser, which slots reach the page, and their warnings.

#include <gtest/gtest.h>

#include <stdexcept>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace data_elements_test {

// Compiles a page and keeps the compiler next to the plan, because the records are read from the
// compiler and not from the plan. The tree stays as well, so a test can compile it a second time.
struct Compiled {
  explicit Compiled(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    plan = compiler.compileToPlan(*root);
  }
  // Returns a reference into the compiler, so it shows the latest compile. After another
  // `compileToPlan`, elements fetched earlier must not be used any more.
  const ClientRecords& records() { return compiler.clientRecords(); }
  bool html(const std::string& part) const { return plan.html.find(part) != std::string::npos; }
  bool script(const std::string& part) const { return plan.script.find(part) != std::string::npos; }
  // Whether the span showing the text is hidden by its inline style or its style class.
  bool hidden(const std::string& text) const {
    // Finds the first place where the text is the whole content of an element, so texts in a test
    // page should be unique. A text that is not on the page gives false, the same answer as a
    // visible one; check its presence with `html()` as well.
    std::size_t end = plan.html.find(">" + text + "<");
    if (end == std::string::npos) return false;
    // Searches backwards from the text to the tag that opens it. The text must be drawn by a span,
    // or the wrong tag, or none, is cut out.
    std::size_t start = plan.html.rfind("<span", end);
    std::string tag = plan.html.substr(start, end - start);
    if (tag.find("display: none") != std::string::npos) return true;
    std::size_t cls = tag.find("class=\"");
    if (cls == std::string::npos) return false;
    // The 7 skips `class="`, so `class="r3"` gives `r3`. The value is used whole as one class
    // name, so a span with several classes would not be matched to its rule.
    std::string name = tag.substr(cls + 7, tag.find('"', cls + 7) - cls - 7);
    std::size_t rule = plan.css.find("." + name + " {");
    // The search stops at the closing brace of this rule; otherwise a `display: none` of some
    // later rule would count for this span.
    return rule != std::string::npos && plan.css.substr(rule, plan.css.find('}', rule) - rule).find("display: none") !=
                                            std::string::npos;
  }
  // The id of the span showing the text, read from the page: the records' nodes go with the
  // compile that made them.
  std::string idOf(const std::string& text) const {
    std::size_t end = plan.html.find(">" + text + "<");
    if (end == std::string::npos) return {};
    const std::size_t start = plan.html.rfind("<span", end);
    std::string tag = plan.html.substr(start, end - start);
    std::size_t id = tag.find("id=\"");
    // The 4 skips `id="`. A span without an id gives an empty string, as does a text that is not
    // found, so callers check for empty before building a script fragment from it.
    return id == std::string::npos ? std::string() : tag.substr(id + 4, tag.find('"', id + 4) - id - 4);
  }
  // Joins code and message into one string, so that a test can compare the whole list at once,
  // including order and count.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& warning : plan.warnings) out.push_back(warning.code + ": " + warning.message);
    return out;
  }
  WebCompiler compiler{WebCompilerSettings{}};
  language::TovikRootElementPtr root;
  RenderPlan plan;
};

// Two clients on one page show the given values next to the defaults. Numbers count up from 0 in
// document order.
TEST(DataElements, HttpDataReadsItsParameters) {
  Compiled page(
      "Column @a: null @b: null\n"
      "  HttpData url: \"/one\" method: \"post\" debounceMs: 120.7 cache: \"true\" watch: false data: $a\n"
      "  HttpData url: \"/two\" cache: 1 immediate: \"false\" data: $b\n");
  const auto& clients = page.records().httpClients;
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_EQ(clients[0].number, 0);
  // The method is written in lower case in the document and recorded in upper case; without one it
  // is `GET`.
  EXPECT_EQ(clients[0].method, "POST");
  // The fraction is cut off, not rounded: 120.7 gives 120.
  EXPECT_EQ(clients[0].debounceMs, 120);
  EXPECT_TRUE(clients[0].cache);
  EXPECT_FALSE(clients[0].watch);
  EXPECT_EQ(clients[1].number, 1);
  EXPECT_EQ(clients[1].method, "GET");
  // The number 1 does not count as true for a flag, whereas the text "true" on the first client
  // does.
  EXPECT_FALSE(clients[1].cache);
  // Only the text "true" turns a flag on, so "false" leaves the default.
  EXPECT_TRUE(clients[1].immediate);
  EXPECT_TRUE(clients[1].watch);
  // The numbers start again on the next compile.
  page.compiler.compileToPlan(*page.root);
  // The second compile uses the same compiler and tree. If the counter carried on, the last client
  // would be number 3 and not 1.
  EXPECT_EQ(page.records().httpClients.back().number, 1);
}

TEST(DataElements, HttpDataSlotsStayInThePageOnlyWithALoadedVariable) {
  // Both pages share the same slots, so the difference in output comes from the `loaded` and
  // `error` variables alone.
  const std::string slots =
      "    Text id: \"loading\" \"Wait\"\n"
      "    Text id: \"ready\" \"Here\"\n"
      "    Text id: \"error\" \"Broken\"\n";
  Compiled fixed("Column @d: null\n  HttpData url: \"/x\" data: $d\n" + slots);
  // Without a `loaded` variable there is nothing for the browser to switch on, so the page settles
  // for the loading slot and leaves the ready one out of the HTML altogether.
  EXPECT_TRUE(fixed.html(">Wait<"));
  EXPECT_FALSE(fixed.html(">Here<"));
  EXPECT_TRUE(fixed.records().lifecycleToggles.empty());

  Compiled live("Column @d: null @ok: false @err: null\n  HttpData url: \"/x\" data: $d loaded: $ok error: $err\n" +
                slots);
  // With `loaded: $ok` all three slots are drawn, and one toggle ties them together.
  ASSERT_EQ(live.records().lifecycleToggles.size(), 1u);
  const LifecycleToggle& toggle = live.records().lifecycleToggles.front();
  ASSERT_TRUE(toggle.loading && toggle.ready && toggle.failed);
  // `hidden()` also answers false for a text that is missing, so a true result here proves both
  // that the slot is in the page and that it starts out hidden.
  EXPECT_TRUE(live.hidden("Here") && live.hidden("Broken")) << live.plan.html << live.plan.css;
  EXPECT_FALSE(live.hidden("Wait"));
  // The switch restores each slot's own display.
  const std::string readyId = live.idOf("Here");
  ASSERT_FALSE(readyId.empty()) << live.plan.html;
  // The ready slot shows when loading is done and there is no error. The id is read from the page
  // and not from the records, so the script is checked against the element that was really
  // written.
  EXPECT_TRUE(live.script("_rslot('" + readyId + "', _ok && !_err);")) << live.plan.script;
  EXPECT_TRUE(live.script("function _rslot(")) << live.plan.script;
}

TEST(DataElements, LifecycleSlotsAreFoundByTheirIds) {
  // `children` is the markup below the `HttpData`, and `shown` is the fragment of the slot that
  // must end up in the page.
  struct Case {
    std::string children;
    std::string shown;
  };
  // Without a loading slot the ready one is shown. Two children with `id: "ready"` leave the last
  // one, but two children without an id leave the first.
  const std::vector<Case> cases = {
      // "foo" is no slot; the child without an id becomes the ready slot.
      {"    Text id: \"foo\" \"Foo\"\n    Text \"Plain\"\n    Text id: \"loading\" \"Wait\"\n", ">Wait<"},
      {"    Text id: \"ready\" \"First\"\n    Text id: \"ready\" \"Second\"\n", ">Second<"},
      {"    Text \"Only\"\n    Text \"Other\"\n", ">Only<"},
  };
  for (const auto& c : cases) {
    Compiled page("Column @d: null\n  HttpData url: \"/x\" data: $d\n" + c.children);
    EXPECT_TRUE(page.html(c.shown)) << c.children << page.plan.html;
  }
}

// An empty list counts as data, so the ready slot is shown. A null value means the data is missing
// and selects the error slot. The choice is made during the build, and the other slot stays out of
// the HTML.
TEST(DataElements, JsonDataShowsTheSlotItsBuildTimeValueChooses) {
  const std::string slots = "    Text id: \"ready\" \"Ready\"\n    Text id: \"error\" \"Missing\"\n";
  Compiled empty("Column @rows: []\n  JsonData src: \"a.json\" data: $rows\n" + slots);
  EXPECT_TRUE(empty.html(">Ready<"));
  EXPECT_FALSE(empty.html(">Missing<"));
  Compiled none("Column @rows: null\n  JsonData src: \"a.json\" data: $rows\n" + slots);
  EXPECT_TRUE(none.html(">Missing<"));
  EXPECT_FALSE(none.html(">Ready<"));
}

TEST(DataElements, ASessionWithoutParametersGetsTheDefaultConfiguration) {
  Compiled page("Column\n  Session\n");
  ASSERT_EQ(page.records().sessions.size(), 1u);
  // Compares the whole configuration text, so key order, quoting and the split between `''` and
  // `null` are all pinned. Of the paths, `logoutPath` is the one that defaults to null. The
  // `purge` function drops the HTTP cache, which ties a session to the helper `R$hcache`.
  EXPECT_EQ(page.records().sessions.front().config,
            "{key:'session',baseUrl:'',loginPath:'',refreshPath:'',mePath:'',logoutPath:null,"
            "accessField:'access_token',refreshField:'refresh_token',expiresField:'expires_in',"
            "refreshRotates:true,signedOutRoute:null,transport:'bearer',csrfCookie:'csrf',"
            "purge:function(){R$hcache.drop()}}");
  // An empty `baseUrl` is a relative address and does not bring up the warning about unencrypted
  // http.
  EXPECT_TRUE(page.warnings().empty());
}

TEST(DataElements, SessionWarnings) {
  // `params` is appended to the `Session` line, and `warnings` is the complete list expected, so
  // an empty list means that no warning may appear.
  struct Case {
    std::string params;
    std::vector<std::string> warnings;
  };
  const std::string plain =
      "web_unsupported_value: Session: `baseUrl` leads to http without encryption — the password and the "
      "sign-in "
      "tokens would cross the network in the clear; https is needed";
  const std::vector<Case> cases = {
      {"transport: \"cookie\" accessField: \"tok\"",
       {"web_unsupported_value: Session: `accessField` means nothing with `transport:\"cookie\"` — the "
        "browser "
        "carries the pair, not the markup"}},
      {"baseUrl: \"http://api.example.com/v1\"", {plain}},
      {"baseUrl: \"HTTP://user@example.com:8080\"", {plain}},
      {"baseUrl: \"http://localhost:8080\"", {}},
      {"baseUrl: \"http://127.0.0.1\"", {}},
      {"baseUrl: \"http://[::1]:3000/api\"", {}},
      {"baseUrl: \"https://api.example.com\"", {}},
      {"baseUrl: \"/api\"", {}},
  };
  for (const auto& c : cases) {
    Compiled page("Column\n  Session " + c.params + "\n");
    EXPECT_EQ(page.warnings(), c.warnings) << c.params;
    // Compiling the same tree again with the same compiler must give the same list. Warnings kept
    // from the first run would show up twice, and ones reported a single time per compiler would
    // be gone.
    page.plan = page.compiler.compileToPlan(*page.root);
    EXPECT_EQ(page.warnings(), c.warnings) << c.params << " compiled again";
  }
}

// The status starts as "checking", but the page has no loading slot for it. The first slot
// present, `signedOut`, is visible instead, so the page does not start empty.
TEST(DataElements, SessionSlotsStartWithTheFirstOneVisible) {
  Compiled page(
      "Column @st: \"checking\"\n"
      "  Session status: $st\n"
      "    Text id: \"signedOut\" \"Out\"\n"
      "    Text \"Inside\"\n");
  const SessionOnPage& session = page.records().sessions.front();
  // The child without an id is taken as the ready slot, as with the lifecycle slots of `HttpData`.
  ASSERT_TRUE(session.signedOut && session.ready);
  EXPECT_EQ(session.loading, nullptr);
  EXPECT_FALSE(page.hidden("Out"));
  EXPECT_TRUE(page.hidden("Inside"));
  EXPECT_TRUE(page.script("_st === 'signedOut'")) << page.plan.script;
  // With no loading slot there is nothing to switch on "checking", so the script must not contain
  // that comparison.
  EXPECT_FALSE(page.script("_st === 'checking'"));
}

// These parameters name a variable the element writes to, so a literal such as `data: 3` has no
// target. That is an error and not a warning, and no plan is produced.
TEST(DataElements, AVariableParameterOfAnotherKindStopsTheCompile) {
  for (const char* text : {"Column\n  HttpData url: \"/x\" data: 3\n", "Column\n  Session user: \"me\"\n",
                           "Column\n  Records collection: \"n\" count: true\n", "Column\n  PointerData x: 1\n"}) {
    // Parsing stands outside `EXPECT_THROW`, so an exception from the parser cannot pass for the
    // one expected from the compile.
    auto root = language::TovikElementParser::fromString(text);
    WebCompiler compiler{WebCompilerSettings{}};
    EXPECT_THROW(compiler.compileToPlan(*root), std::invalid_argument) << text;
  }
}

TEST(DataElements, RecordsRouteDataAndClipboard) {
  Compiled records(
      "Column @n: null\n"
      "  Records name: \"notes\" data: $n includeDeleted: true\n"
      "    Text id: \"loading\" \"Wait\"\n"
      "    Text id: \"ready\" \"Notes\"\n");
  ASSERT_EQ(records.records().recordsClients.size(), 1u);
  // The collection is given here through `name:`, while the page with the wrong parameter kinds
  // uses `collection:`.
  EXPECT_EQ(records.records().recordsClients.front().collection, "notes");
  EXPECT_EQ(records.records().recordsClients.front().deleted, DeletedRecords::include);
  // Records start with the ready slot, unlike `HttpData`, which starts with loading although its
  // data is null as well.
  EXPECT_TRUE(records.html(">Notes<"));
  EXPECT_FALSE(records.html(">Wait<"));

  Compiled route("Column @q: null @p: null\n  RouteData query: $q path: $p extra: $p\n");
  // One query variable is recorded. `path` and `extra` cannot be filled on a site page and share a
  // single warning.
  EXPECT_EQ(route.records().queryVariables.size(), 1u);
  EXPECT_EQ(route.warnings(),
            std::vector<std::string>{"web_unsupported_value: RouteData path: a site page has no "
                                     "route table — path parameters, extra and fullscreen are "
                                     "named by the app. The address gives only query"});

  Compiled clipboard(
      "Column @c: null @d: null @who: \"x\"\n"
      "  Clipboard copy: $c text: \"fixed\" message: \"Copied\"\n"
      "  Clipboard copy: $d text: {who} duration: 1.5\n");
  const auto& boards = clipboard.records().clipboards;
  ASSERT_EQ(boards.size(), 2u);
  // The clipboard duration is given in seconds and recorded in milliseconds: 1.5 becomes 1500, and
  // the default is 2000. `debounceMs` and the duration of `Animated` are milliseconds already.
  EXPECT_EQ(boards[0].durationMs, 2000);
  // A literal text is stored directly and has no expression. `{who}` keeps its expression, so
  // exactly one way to get the text is expected for the first board.
  EXPECT_EQ(boards[0].text, "fixed");
  EXPECT_EQ(boards[0].textExpression, nullptr);
  EXPECT_EQ(boards[1].durationMs, 1500);
  EXPECT_NE(boards[1].textExpression, nullptr);
}

TEST(DataElements, AnimatedShowsItsTargetAndTweensOnlyAChangingOne) {
  Compiled fixed("Column @v: 0\n  Animated value: $v of: 5\n    Text $\"${v}\"\n");
  // The text shows the target 5 and not the start value 0 of `@v`. As the target is a literal,
  // nothing can change it later and no tween is recorded.
  EXPECT_TRUE(fixed.html(">5<")) << fixed.plan.html;
  EXPECT_TRUE(fixed.records().animatedNumbers.empty());

  // The button changes `goal`, so both targets can move in the browser and both are recorded,
  // whether computed as in `{goal * 2}` or read directly as `$goal`.
  Compiled live(
      "Column @v: 0 @goal: 3\n"
      "  Animated value: $v of: {goal * 2} duration: 250.9\n"
      "    Text $\"${v}\"\n"
      "  Animated value: $v of: $goal\n"
      "  TextButton onPressed: (){goal++}\n"
      "    Text \"More\"\n");
  const auto& numbers = live.records().animatedNumbers;
  ASSERT_EQ(numbers.size(), 2u);
  // 250.9 is cut to 250. The second element has no duration and gets 400 and no curve.
  EXPECT_EQ(numbers[0].durationMs, 250);
  EXPECT_NE(numbers[0].sourceExpression, nullptr);
  EXPECT_EQ(numbers[1].durationMs, 400);
  EXPECT_FALSE(numbers[1].curve.has_value());
  EXPECT_TRUE(live.script("window.__tovikTween(")) << live.plan.script;
}

TEST(DataElements, LifecycleHooksAndActions) {
  Compiled page(
      "Column @n: 0\n"
      "  Initializes run: (){n = 1}\n"
      "  Subscribes\n"
      "    Text \"Drawn\"\n"
      "  Actions 'save': (){n = 2} other: 3 \"load\": (){n = 4}\n"
      "    Text $\"${n}\"\n");
  const auto& records = page.records();
  // One run is recorded, from `Initializes`. `Subscribes` has no `run:` and therefore adds a
  // warning but no record, while its child is still drawn.
  ASSERT_EQ(records.lifecycleRuns.size(), 1u);
  EXPECT_TRUE(records.lifecycleRuns.front().once);
  // Names in single and in double quotes both register an action, in document order. `other: 3` is
  // left out without a warning.
  ASSERT_EQ(records.actions.size(), 2u);
  EXPECT_EQ(records.actions[0].name, "save");
  EXPECT_EQ(records.actions[1].name, "load");
  EXPECT_EQ(page.warnings(),
            std::vector<std::string>{
                "web_noop_action: Subscribes: no `run:` — there is nothing to run, the content "
                "is only drawn"});
  EXPECT_TRUE(page.html(">Drawn<"));
  EXPECT_TRUE(page.script("window.R$act = { 'save': function () { state.n_")) << page.plan.script;
}

TEST(DataElements, ObserversHookTheirChildren) {
  Compiled page(
      "Column @y: 0 @h1: false @h2: false @seen: false @to: \"\"\n"
      "  PointerData y: $y\n    Text \"P\"\n"
      "  Hovered hovered: $h1\n    Text \"A\"\n"
      "  Hovered hovered: $h2\n    Text \"B\"\n"
      "  InView visible: $seen once: true\n    Text \"C\"\n"
      "  MapValue value: \"a\" to: \"nothing\" \"a\": 1\n    Text \"D\"\n");
  const auto& records = page.records();
  ASSERT_EQ(records.pointerClients.size(), 1u);
  // Parameters that are not given stay null, so a pointer client may track one axis alone.
  EXPECT_EQ(records.pointerClients[0].x, nullptr);
  EXPECT_TRUE(page.html("data-tovik-pointer=\"0\"")) << page.plan.html;
  ASSERT_EQ(records.hoveredClients.size(), 2u);
  // The second `Hovered` carries index 1. The attribute links the element to its entry in the
  // records, so numbering and record order must agree.
  EXPECT_TRUE(page.html("data-tovik-hover=\"1\""));
  ASSERT_EQ(records.inViewClients.size(), 1u);
  EXPECT_TRUE(records.inViewClients[0].once);
  // This is the threshold used when the document gives none.
  EXPECT_DOUBLE_EQ(records.inViewClients[0].threshold, 0.01);
  // `to:` gets a text instead of a variable, so there is nowhere to write the result. Unlike
  // `data: 3` on `HttpData` this does not throw: the element records nothing and its child is
  // drawn as usual.
  EXPECT_TRUE(records.mapValueClients.empty());
  EXPECT_TRUE(page.html(">D<"));
}

// An element whose values the browser cannot keep up to date still draws its child. The expected
// list is complete, so the one warning names the element and nothing else is reported.
TEST(DataElements, DataTheBrowserCannotRunIsNamed) {
  Compiled page("Column\n  TimeData hour: $h\n    Text \"Clock\"\n");
  EXPECT_TRUE(page.html(">Clock<"));
  EXPECT_EQ(page.warnings(),
            std::vector<std::string>{"web_unsupported_value: TimeData: the values are taken when "
                                     "the page is built and do not update in the browser"});
}

}  // namespace data_elements_test
}  // namespace tovik::web
