/*
 * Guards one rule: a page script must define the runtime names it calls. undefinedRuntimeNames
 * scans script text, and the first test fixes what it counts as a call and as a definition. Later
 * tests apply that scan to scripts from two sources: client inputs filled by hand in
 * EveryRuntimePage and passed straight to writeClientScript, and pages compiled from source,
 * including the fixture files on disk. The last two tests cover the record schema, from its script
 * literal to its loading through the compiler's data callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "language/parser/tovik_element_parser.h"
#include "language/records/tovik_record_schema.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/client/client_script_writer.h"
#include "web/client/records_runtime.h"
#include "web/client/runtime_name_check.h"
#include "web/compile/web_compiler.h"
#include "web/reactive/origin_model.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace client_script_runtime_names_test {

using Names = std::set<std::string>;

TEST(ClientScriptRuntimeNames, CallsWithoutADefinitionAreFound) {
  struct Case {
    std::string script;
    Names missing;
  };
  // missing lists the names to report. Function names, var and const declarations, parameters and
  // assignments to window count as definitions; text in quotes or comments and calls after a dot
  // on another object do not count as calls. __tovikPrivate is called without a definition yet is
  // not reported, while _on beside it is. The slash cases matter because taking the quote inside
  // the first regular expression for the start of a text would swallow the code after it,
  // including the _w call.
  const std::vector<Case> cases = {
      {"function _a() {} _a();", {}},
      {"_b(1);", {"_b"}},
      {"R$rec.add('notes', {});", {"R$rec"}},
      {"const R$rec = {}; R$rec.add('notes');", {}},
      {"window.R$svg = {}; R$svg.dash(el, 1);", {}},
      {"var s = '_c(' + \"_d(\"; // _e(\n/* _f( */", {}},
      {"el._g(); x.R$h.k();", {}},
      {"function (_p, _y) { _p(); _y(); }", {}},
      {"var _rows = [], _keep = function (item) { return 1; }; _keep(_rows[0]);", {}},
      {"[1].forEach((_v, _i) => _v(_i)); R$.num(1);", {"R$"}},
      {"__tovikPrivate(); _on(['a'], () => { _pubVar('v'); });", {"_on", "_pubVar"}},
      // A quote inside a regular expression opens no text; a slash after an operand divides.
      {"var q = s.replace(/\"/g, '&quot;'); function _z() {} _z(); _w();", {"_w"}},
      {"var d = (a) / 2 + 'x' / _v(); return /'/.test(_u());", {"_v", "_u"}},
  };
  for (const auto& c : cases) EXPECT_EQ(undefinedRuntimeNames(c.script), c.missing) << c.script;
}

// A page with every observer, records binding, tween, arc and draw, and handlers that call the
// records store; the writer's input is filled by hand as the compile methods would.
struct EveryRuntimePage {
  testing::Doc doc{
      "Column @count: 0 @mode: \"a\" @show: true @label: \"x\" @notes: []\n"
      "  TextButton onPressed: (){records.add(\"notes\", {\"title\": label}); count++}\n"
      "    Text \"+\"\n"};
  // Members are built in the order they are declared, so doc must stay above origins, which
  // analyzes its tree.
  OriginModel origins = OriginModel::analyze(*doc.root);
  WebNodePtr root = makeNode("div");
  ClientRecords records;
  ClientScriptInput input;

  // input keeps pointers to the neighbouring members, so a copied or moved page would still refer
  // to the first object.
  EveryRuntimePage() {
    input.root = root.get();
    input.origins = &origins;
    input.records = &records;
  }
  // Looks a variable up by the name origins knows it under. A wrong name records a failure through
  // ADD_FAILURE, which does not stop the test and so is allowed in a function that returns a
  // value; the caller then gets nullptr.
  VariablePtr variable(const std::string& name) const {
    for (const auto& variable : origins.pageVariables().items()) {
      const std::string* declared = origins.nameOf(*variable);
      if (declared && *declared == name) return variable;
    }
    ADD_FAILURE() << "no variable " << name;
    return nullptr;
  }
  // A node with an element id and, when given, a runtime hook carrying the same number.
  WebNode& child(int id, const char* hook = nullptr) {
    // children holds pointers to nodes, so the addresses that fill() stores stay valid while later
    // calls lengthen the list.
    root->children.push_back(makeNode("div"));
    root->children.back()->id = id;
    if (hook) root->children.back()->attributes.set(hook, std::to_string(id));
    return *root->children.back();
  }
  // Each hook number returns in the call the writer makes for that node: child 1 with
  // data-tovik-sscroll leads to _sscroll(1, and child 2 with data-tovik-size to _size(2.
  void fill() {
    RecordsClient stored;
    stored.collection = "notes";
    stored.data = variable("notes");
    stored.count = variable("count");
    records.recordsClients.push_back(stored);
    ScrollDataClient scroll;
    scroll.progress = variable("count");
    records.scrollDataClients.push_back(scroll);
    ElementScroll sticky;
    sticky.node = &child(1, "data-tovik-sscroll");
    sticky.offset = variable("count");
    records.elementScrolls.push_back(sticky);
    SizeClient size;
    size.node = &child(2, "data-tovik-size");
    size.outputs = {{"maxWidth", variable("count")}};
    records.sizeClients.push_back(size);
    PointerClient pointer;
    pointer.node = &child(3, "data-tovik-pointer");
    pointer.x = variable("count");
    records.pointerClients.push_back(pointer);
    HoveredClient hover;
    hover.node = &child(4, "data-tovik-hover");
    hover.hovered = variable("show");
    records.hoveredClients.push_back(hover);
    InViewClient inView;
    inView.node = &child(5, "data-tovik-inview");
    inView.visible = variable("show");
    records.inViewClients.push_back(inView);
    AnimatedNumber number;
    number.value = variable("label");
    number.sourceVariable = variable("count");
    records.animatedNumbers.push_back(number);
    WebNode& path = child(6);
    ReactiveArc arc;
    arc.node = &path;
    arc.value.variable = variable("count");
    arc.radius = 8;
    input.fields.reactiveArcs.push_back(arc);
    input.fields.animatedDraws.push_back({&path, nullptr, nullptr, 0.5});
    input.fields.animatedSizeNodes.push_back(&child(7, "data-tovik-animsize"));
    input.fields.hasLoops = true;
  }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ClientScriptRuntimeNames, EveryRuntimeAPageCallsIsWrittenIntoIt) {
  EveryRuntimePage page;
  page.fill();
  const std::string script = writeClientScript(page.input);
  EXPECT_EQ(undefinedRuntimeNames(script), Names{}) << script;
  // The name check alone would pass on a script that calls nothing, so each expected call is
  // looked for as well.
  for (const char* called :
       {"_recBind('notes'", "_scrollData(", "_sscroll(1", "_size(2", "_pointer(3", "_hover(4", "_inView(5",
        "_animSize(7)", "_loopWatch();", "R$svg.dash(", "window.__tovikTween("})
    EXPECT_TRUE(has(script, called)) << called;
}

TEST(ClientScriptRuntimeNames, EachPieceComesOnlyWithItsCaller) {
  EveryRuntimePage page;
  HoveredClient hover;
  hover.node = &page.child(4);
  hover.hovered = page.variable("show");
  page.records.hoveredClients = {hover};
  Binding shown;
  shown.target = BindTarget::text;
  shown.variable = page.variable("show");
  shown.placement = Placement::clientJs;
  page.child(8).bindings.push_back(shown);
  const std::string script = writeClientScript(page.input);
  EXPECT_EQ(undefinedRuntimeNames(script), Names{}) << script;
  EXPECT_TRUE(has(script, "function _hover("));
  // Definitions are searched for here, not calls: a runtime piece without a caller would pass the
  // name check, which reports only the opposite case.
  for (const char* absent : {"function _size(", "function _pointer(", "_ivSteps", "function _loopWatch(",
                             "__tovikTween =", "R$svg =", "function _scrollData("})
    EXPECT_FALSE(has(script, absent)) << absent;
}

std::string readFixture(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ClientScriptRuntimeNames, EveryFixturePageDefinesWhatItsScriptCalls) {
  const std::vector<std::string> inline_pages = {
      "Column @count: 0\n  ElevatedButton onPressed: (){records.add(\"todo\", {\"n\": count}); count++}\n"
      "    Text \"Add\"\n  Text $\"Count: ${count}\"\n",
      "Column @n: 0\n  TextButton onPressed: (){records.clear(\"todo\"); n = records.clearAll()}\n    Text "
      "$n\n",
  };
  std::vector<std::pair<std::string, std::string>> pages;
  for (std::size_t i = 0; i < inline_pages.size(); ++i)
    pages.emplace_back("inline " + std::to_string(i), inline_pages[i]);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TOVIK_TEST_DATA_DIR)) {
    if (entry.path().extension() == ".tovik")
      pages.emplace_back(entry.path().string(), readFixture(entry.path()));
  }
  // The directory walk may find no .tovik file, and then the loop would pass on the two inline
  // pages alone; this demands at least three pages.
  ASSERT_GT(pages.size(), inline_pages.size());
  for (const auto& [name, text] : pages) {
    // A new compiler for each page keeps anything one compile remembers, such as a record schema,
    // away from the next.
    WebCompiler compiler{WebCompilerSettings{}};
    auto root = language::TovikElementParser::fromString(text);
    const std::string script = compiler.compileToPlan(*root).script;
    EXPECT_EQ(undefinedRuntimeNames(script), Names{}) << name << "\n" << script;
  }
}

TEST(ClientScriptRuntimeNames, TheRecordSchemaBecomesAScriptLiteral) {
  EXPECT_EQ(recordSchemaLiteral(language::TovikRecordSchema::empty()), "{}");
  auto schema = language::TovikRecordSchema::parse(
      "Collection notes\n  Field title type: string\n  Field count type: number default: 0 from: \"n\"\n");
  ASSERT_FALSE(schema.isEmpty());
  // type, default and from shorten to t, d and f, and a part that is not declared is left out:
  // title has just a type, so it becomes {t: 'string'}.
  EXPECT_EQ(recordSchemaLiteral(schema),
            "{'notes': {'title': {t: 'string'}, 'count': {t: 'number', d: 0, f: 'n'}}}");
}

TEST(ClientScriptRuntimeNames, TheCompilerReadsTheRecordSchemaThroughItsDataLoader) {
  std::vector<std::string> asked;
  WebCompilerSettings settings;
  // The lambda keeps a reference to asked, which is declared before the compiler and so outlives
  // it. Every path gets the same schema text; asked shows which paths were requested and how
  // often.
  settings.loadData = [&asked](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    return std::string("Collection notes\n  Field count type: number\n");
  };
  WebCompiler compiler{std::move(settings)};
  auto root = language::TovikElementParser::fromString(
      "Column @n: 0\n  TextButton onPressed: (){records.add(\"notes\", {\"count\": \"3\"}); n++}\n    Text "
      "$n\n");
  const std::string script = compiler.compileToPlan(*root).script;
  EXPECT_EQ(asked, std::vector<std::string>{"data/records/schema.tovik"});
  EXPECT_TRUE(has(script, "const _recSchema = {'notes': {'count': {t: 'number'}}};")) << script;
  EXPECT_TRUE(has(script, "const R$={")) << script;
  EXPECT_EQ(undefinedRuntimeNames(script), Names{}) << script;
  // The schema is kept: a second compile does not read it again.
  auto again = language::TovikElementParser::fromString(
      "Column @n: 0\n  TextButton onPressed: (){n++}\n    Text $n\n");
  compiler.compileToPlan(*again);
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace client_script_runtime_names_test
}  // namespace tovik::web
