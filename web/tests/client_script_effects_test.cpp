/*
 * Fills the input of the client script writer by hand and looks for exact fragments, and their
 * order, in the script it returns. A small page supplies the variables: its button changes
 * `count`, `mode` and `show`, while nothing on it writes `label`, which mostly serves as an
 * output. State keys are taken from the origin model rather than spelled out. The last test covers
 * the size seeds alone, without the writer.
 */
#include <gtest/gtest.h>

#include "language/variables/tovik_subscribe_variable.h"
#include "web/client/client_script_writer.h"
#include "web/compile/size_seeds.h"
#include "web/element_read.h"
#include "web/reactive/origin_model.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using language::TovikValue;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A page whose button changes `count`, `mode` and `show`, with its origin model and the
// variables by name; the writer's input is filled by hand from there.
struct Fixture {
  testing::Doc doc{
      "Column @count: 0 @mode: \"a\" @show: true @label: \"x\"\n"
      "  TextButton onPressed: (){count++; mode = \"b\"; show = false} filter: (item){item == show}\n"
      "    Text \"+\"\n"};
  // Built from `doc`, so it has to stay declared after it; members are initialised in the order of
  // their declaration.
  OriginModel origins = OriginModel::analyze(*doc.root);
  WebNodePtr root = makeNode("div");
  ClientRecords records;
  ClientScriptInput input;

  Fixture() {
    // The input points into this same object. A copied Fixture would still point at the members of
    // the first one.
    input.root = root.get();
    input.origins = &origins;
    input.records = &records;
  }
  // Looks a variable up by its declared name and passes over those without one. An unknown name
  // fails the test and gives null, which `key` would dereference, so `key` needs a name the page
  // declares.
  VariablePtr variable(const std::string& name) const {
    for (const auto& variable : origins.pageVariables().items()) {
      const std::string* declared = origins.nameOf(*variable);
      if (declared && *declared == name) return variable;
    }
    ADD_FAILURE() << "no variable " << name;
    return nullptr;
  }
  std::string key(const std::string& name) const { return origins.jsKey(*variable(name)); }
  // Adds an empty `div` with a chosen id. The children are held by pointer, so a reference
  // returned earlier stays valid when more are added.
  WebNode& child(int id) {
    root->children.push_back(makeNode("div"));
    root->children.back()->id = id;
    return *root->children.back();
  }
  std::string write() const { return writeClientScript(input); }
};

// A text binding that the browser keeps up to date, for tests that need a variable to be shown on
// the page.
Binding textOf(const VariablePtr& variable) {
  Binding binding;
  binding.target = BindTarget::text;
  binding.variable = variable;
  binding.placement = Placement::clientJs;
  return binding;
}

TEST(ClientScriptEffects, ClientFilterForcesTheRuntimeTableAndThePageData) {
  Fixture page;
  auto button = page.doc.first().childElements().at(0);
  // The filter is read from the button itself. It compares `item` with `show`, so `show` is what
  // the effect must listen to, and "v7" is the key of its rows in the page data.
  page.input.fields.clientFilters.push_back({"v7", ElementRead::cbAt(*button, std::string("filter"))});
  std::string script = page.write();
  EXPECT_TRUE(script.starts_with("(function () {\nconst TOVIK_DATA = JSON.parse(")) << script;
  EXPECT_TRUE(has(script, "\nconst R$={")) << script;
  EXPECT_TRUE(has(script, "_on(['" + page.key("show") + "'], () => { var _rows = TOVIK_DATA['v7'] || []"))
      << script;
  EXPECT_TRUE(has(script, "_keep = function (item) { return (")) << script;
  // Data rows and page rows are paired by index, so both must be in the same order.
  EXPECT_TRUE(has(script, "_row.style.display = _keep(_rows[_i]) ? '' : 'none';"));
}

TEST(ClientScriptEffects, ValueMapsFallBackToTheDefaultOrTheFirstValue) {
  struct Case {
    ValueTable table;
    bool hasDefault;
    TovikValue defaultValue;
    std::string expected;
  };
  // In turn: the table itself, a missing key without a default taking the first value 1, a default
  // winning over that first value, and an empty table without a default giving null.
  const std::vector<Case> cases = {
      {{{"a", TovikValue(1)}, {"b", TovikValue(2)}}, false, {}, "{\"a\":1,\"b\":2}[String(state.mode_"},
      {{{"a", TovikValue(1)}}, false, {}, " = _mv === undefined ? 1 : _mv;"},
      {{{"a", TovikValue(1)}}, true, TovikValue("none"), " = _mv === undefined ? 'none' : _mv;"},
      {{}, false, {}, " = _mv === undefined ? null : _mv;"},
  };
  for (const auto& c : cases) {
    Fixture page;
    MapValueClient client;
    client.to = page.variable("label");
    client.valueVariable = page.variable("mode");
    // Names the input as one that changes in the browser; the case after the loop leaves this out.
    client.clientSources.add(page.variable("mode"));
    client.table = c.table;
    client.hasDefault = c.hasDefault;
    client.defaultValue = c.defaultValue;
    page.records.mapValueClients.push_back(client);
    std::string script = page.write();
    EXPECT_TRUE(has(script, c.expected)) << script;
    EXPECT_TRUE(has(script, "state." + page.key("label") + " = _mv === undefined")) << script;
  }
  // A map whose input nothing in the browser changes gets no effect.
  Fixture fixed;
  MapValueClient client;
  client.to = fixed.variable("label");
  client.valueVariable = fixed.variable("mode");
  // The button does change `mode`, but `clientSources` is empty here, and that alone decides that
  // no effect is written.
  fixed.records.mapValueClients.push_back(client);
  // `_mv` holds the result of the lookup, so its absence shows that no lookup was written.
  EXPECT_FALSE(has(fixed.write(), "_mv"));
}

TEST(ClientScriptEffects, SwitchersShowTheCaseOfTheVariable) {
  Fixture page;
  WebNode& wrapper = page.child(3);
  // Switcher number 4 starts on case "a" and follows `mode`. The number, not the wrapper's id 3,
  // is what the selector below uses.
  page.input.fields.switchers.push_back(
      {std::string("a"), 4, SwitcherCases::selectOne, &wrapper, page.variable("mode")});
  std::string script = page.write();
  EXPECT_TRUE(has(script, "_on(['" + page.key("mode") + "'], () => { var _case = String(state." +
                              page.key("mode") +
                              "); document.querySelectorAll('[data-tovik-switch=\"4\"][data-tovik-case]')"))
      << script;
  // A hidden case is only made transparent and keeps its place, so pointer events must be turned
  // off too or it would still catch clicks.
  EXPECT_TRUE(
      has(script, "_el.style.opacity = _on ? '1' : '0'; _el.style.pointerEvents = _on ? '' : 'none';"));
  // A value that matches no case shows the first case.
  EXPECT_TRUE(
      has(script, "if (!_on && !_el.previousElementSibling) _on = ![].some.call(_el.parentNode.children"))
      << script;
}

TEST(ClientScriptEffects, IndexedStacksCountTheWholePartAndShowNothingPastTheEnd) {
  Fixture page;
  WebNode& wrapper = page.child(3);
  // `keepAll` makes the cases positions, so the starting case is the text "0" and the variable is
  // a number.
  page.input.fields.switchers.push_back(
      {std::string("0"), 2, SwitcherCases::keepAll, &wrapper, page.variable("count")});
  std::string script = page.write();
  const std::string k = page.key("count");
  // A number loses its fraction before it is compared: 1.7 selects case "1". Other values are
  // compared as text.
  EXPECT_TRUE(has(script, "var _case = String(typeof state." + k + " === 'number' ? Math.trunc(state." + k +
                              ") : state." + k + ");"))
      << script;
  // The fallback to the first case is recognised by this property. It is left out, so an index
  // past the end matches no case and nothing is shown.
  EXPECT_FALSE(has(script, "previousElementSibling")) << script;
}

TEST(ClientScriptEffects, QueryParametersFillTheirVariables) {
  Fixture page;
  page.child(2).bindings.push_back(textOf(page.variable("count")));
  page.records.queryVariables.push_back(page.variable("count"));
  std::string script = page.write();
  EXPECT_TRUE(has(script, "var _rq = (function () { var o = {}; try { new URL(window.location.href)"))
      << script;
  // The variable receives the whole object of parameters, not a single one. The object is built in
  // a function that runs at once.
  EXPECT_TRUE(has(script, "return o; })(); state." + page.key("count") + " = _rq;")) << script;
}

TEST(ClientScriptEffects, StartCallsComeBeforeTheRegistrations) {
  Fixture page;
  // The runtime finds a box by its hook attribute, which counts per kind, not by its element id.
  WebNode& box = page.child(5);
  box.attributes.set("data-tovik-size", "0");
  WebNode& hovered = page.child(6);
  hovered.attributes.set("data-tovik-hover", "0");
  page.child(7).bindings.push_back(textOf(page.variable("count")));
  SizeClient size;
  size.node = &box;
  // Width and height are chosen by output name: `maxWidth` and `crossAxisExtent` take `_w`, and
  // `viewportMainAxisExtent` takes `_h`.
  size.outputs = {{"maxWidth", page.variable("count")},
                  {"viewportMainAxisExtent", page.variable("mode")},
                  {"crossAxisExtent", page.variable("label")}};
  page.records.sizeClients.push_back(size);
  HoveredClient hover;
  hover.hovered = page.variable("show");
  hover.node = &hovered;
  page.records.hoveredClients.push_back(hover);
  std::string script = page.write();
  const std::string sizeCall = "_size(0, function (_w, _h) { state." + page.key("count") + " = _w; state." +
                               page.key("mode") + " = _h; state." + page.key("label") + " = _w; });";
  const std::string hoverCall = "_hover(0, function (_h) { state." + page.key("show") + " = _h; });";
  // Both calls must be present before their positions are compared, since a missing one would give
  // `npos` and a misleading order.
  ASSERT_TRUE(has(script, sizeCall)) << script;
  ASSERT_TRUE(has(script, hoverCall)) << script;
  // Size calls come first, then hover calls, then the first effect that listens to `count`.
  EXPECT_LT(script.find(sizeCall), script.find(hoverCall));
  EXPECT_LT(script.find(hoverCall), script.find("_on(['" + page.key("count") + "']"));
}

TEST(ClientScriptEffects, FormRulesShipOnlyTheRulesInUse) {
  Fixture page;
  // A rule is a list with its name and, if wanted, its own message. `isEmpty` stands first here,
  // but the shipped table is sorted by name.
  page.child(1).attributes.set("data-tovik-rules", "[[\"isEmpty\"],[\"email\",\"Bad address\"]]");
  std::string script = page.write();
  const std::string rules = script.substr(script.find("const R$formRules = {"));
  // The `email` rule accepts an empty value, so a field that must be filled needs `isEmpty` as
  // well.
  EXPECT_TRUE(
      rules.starts_with("const R$formRules = {\n  email: (v, a, f) => (v == null || String(v).trim() === '') "
                        "? null : (/^"))
      << script;
  EXPECT_LT(rules.find("  email:"), rules.find("  isEmpty:"));
  // The search stops at the end of the table, so a mention later in the script does not count.
  EXPECT_FALSE(has(rules.substr(0, rules.find("};")), "minLength"));
  EXPECT_TRUE(has(script, "R$form.auto();"));

  Fixture broken;
  // Valid JSON, but an object where a list of rules is expected; the writer throws instead of
  // shipping the page without its rules.
  broken.child(1).attributes.set("data-tovik-rules", "{\"email\": 1}");
  EXPECT_THROW(broken.write(), std::exception);
}

TEST(ClientScriptEffects, TweensArcsAndDrawsNeedAReactiveInput) {
  Fixture page;
  WebNode& path = page.child(8);
  AnimatedNumber number;
  number.value = page.variable("label");
  // `sourceVariable` is the value the tween runs towards, and `value` receives each frame. The
  // second record has no source.
  number.sourceVariable = page.variable("count");
  number.durationMs = 250;
  number.curve = "easeOut";
  page.records.animatedNumbers.push_back(number);
  AnimatedNumber fixed;
  fixed.value = page.variable("label");
  page.records.animatedNumbers.push_back(fixed);
  ReactiveArc arc;
  arc.node = &path;
  arc.value.variable = page.variable("count");
  arc.sweep.number = 180;
  // Numbers are written with four decimals, so 0.12346 becomes 0.1235.
  arc.startAngle.number = 0.12346;
  arc.centreX = 10;
  arc.centreY = 10;
  arc.radius = 8;
  arc.filled = true;
  page.input.fields.reactiveArcs.push_back(arc);
  ReactiveArc still = arc;
  // The same arc with a fixed value of 1 in place of the variable. It would begin with
  // `R$svg.arc(1,`, which must not appear.
  still.value = {nullptr, nullptr, 1.0};
  page.input.fields.reactiveArcs.push_back(still);
  // Node 8 is found in the page by the id `r8`.
  page.input.fields.animatedDraws.push_back({&path, nullptr, nullptr, 0.5});
  std::string script = page.write();
  const std::string count = page.key("count");
  EXPECT_TRUE(has(script, "window.__tovikTween('" + page.key("label") + "', state." + count +
                              ", { dur: 250, curve: 'easeOut', onFrame: function (_x) { state." +
                              page.key("label") + " = _x; } });"))
      << script;
  EXPECT_TRUE(
      has(script, "setAttribute('d', R$svg.arc(state." + count + ", 180, 0.1235, 10, 10, 8, true, false));"))
      << script;
  EXPECT_EQ(script.find("R$svg.arc(1,"), std::string::npos);
  // The draw's fixed fraction is a start call; without a reactive part it has no effect.
  EXPECT_TRUE(has(script, "\nR$svg.dash(document.getElementById('r8'), 0.5);\n")) << script;
}

TEST(ClientScriptSizeSeeds, FirstValueComesBackThroughTheSetter) {
  auto width = std::make_shared<language::TovikSubscribeVariable>(TovikValue(100));
  int heard = 0;
  auto listener = std::make_shared<const std::function<void()>>([&] { ++heard; });
  width->addListener(listener);
  SizeSeeds seeds;
  seeds.record(width);
  // Setting the value without notice leaves `heard` at 0, so the single call expected below can
  // only come from the restore.
  width->setValueWithoutNotify(TovikValue(1900));
  // The variable is already recorded, so 1900 does not replace the first value, 100.
  seeds.record(width);
  width->setValueWithoutNotify(TovikValue(800));
  seeds.restore();
  EXPECT_EQ(width->value(), TovikValue(100));
  EXPECT_EQ(heard, 1);
  // Restoring also drops the records, so the next recording starts afresh.
  EXPECT_TRUE(seeds.empty());
}

}  // namespace
}  // namespace tovik::web
