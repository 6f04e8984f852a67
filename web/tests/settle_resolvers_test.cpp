/*
 * Checks the steps that decide which variables the browser owns, which value each one starts with,
 * and which repeated rows become a client list. Page and ListPage parse a text, analyse its
 * origins and run the resolvers over records that the test or the fixture fills by hand. The
 * resolvers write their results back into the origin model, the records and the expression map,
 * and the tests read them there. The stored variable is checked through a whole compile instead,
 * in the script it produces.
 */
#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/build_time_resolvers.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"
#include "web/reactive/origin_model.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using language::TovikValue;

// A document's variables by name, with the origin model of its tree.
struct Page {
  // The origins are analysed from the parsed tree, so doc has to be declared before origins;
  // members are initialised in the order of their declaration.
  explicit Page(const std::string& text) : doc(text), origins(OriginModel::analyze(*doc.root)) {}
  // Searches depth first and returns the first variable held under that name, or null when there
  // is none. A parameter of that name whose value is not a variable is passed over. Each name
  // should therefore occur once in a page text, or the test would check the wrong variable.
  VariablePtr var(const std::string& name) {
    std::function<VariablePtr(const language::TovikElement&)> find =
        [&](const language::TovikElement& element) -> VariablePtr {
      if (const TovikValue* value = element.params.find(name)) {
        if (auto variable = value->objectAs<language::TovikSubscribeVariable>()) return variable;
      }
      for (const auto& child : element.childElements()) {
        if (auto found = find(*child)) return found;
      }
      return nullptr;
    };
    return find(*doc.root);
  }
  void run(ClientRecords& records) {
    // The last argument is the callback that compiles a list row; it can be null here because the
    // tests using Page add no client lists.
    BuildTimeResolvers resolvers(origins, records, switchers, exprs, nullptr);
    resolvers.run();
  }
  testing::Doc doc;
  OriginModel origins;
  std::vector<SwitcherRecord> switchers;
  ClientValueExprs exprs;
};

TEST(SettleResolvers, DataElementsRegisterTheirVariablesWithInitialValues) {
  // Every value written here differs from the one expected below, so a match shows that the start
  // value comes from the kind of record and not from the page text: data goes from 5 to null,
  // count from 9 to 0, status from 1 to "checking".
  Page page("Column @data: 5 @loaded: true @pending: 0 @count: 9 @rows: 1 @status: 1 @x: 3 @width: 1\n");
  ClientRecords records;
  HttpClient http;
  http.data = page.var("data");
  http.loaded = page.var("loaded");
  http.pending = page.var("pending");
  http.immediate = false;
  records.httpClients.push_back(http);
  RecordsClient stored;
  // The quote in the name checks that the collection is escaped when it is written into a script
  // string.
  stored.collection = "to'do";
  stored.deleted = DeletedRecords::include;
  stored.data = page.var("rows");
  stored.count = page.var("count");
  records.recordsClients.push_back(stored);
  SessionOnPage session;
  session.status = page.var("status");
  records.sessions.push_back(session);
  records.pointerClients.push_back({page.var("x"), nullptr});
  SizeClient size;
  size.outputs.push_back({"maxWidth", page.var("width")});
  // The seed is the expected start value of the maxWidth output, in place of the 1 in the page
  // text.
  size.seedWidth = 2880;
  records.sizeClients.push_back(size);
  page.run(records);

  struct Case {
    const char* name;
    TovikValue initial;
  };
  for (const Case& c : std::vector<Case>{{"data", nullptr},
                                         {"loaded", false},
                                         {"pending", false},
                                         {"rows", nullptr},
                                         {"count", 0},
                                         {"status", "checking"},
                                         {"x", 0},
                                         {"width", 2880.0}}) {
    auto variable = page.var(c.name);
    // A failing case prints its variable's name, since all of them share these two checks.
    EXPECT_EQ(page.origins.originOf(*variable), VarOrigin::clientMutated) << c.name;
    EXPECT_EQ(page.origins.initialValue(*variable), c.initial) << c.name;
  }
  // With deleted records included, the second argument is true. The count has no source of its
  // own: it is the length of the same expression.
  EXPECT_EQ(page.exprs.at(page.var("rows").get()), "_recGet('to\\'do', true)");
  EXPECT_EQ(page.exprs.at(page.var("count").get()), "_recGet('to\\'do', true).length");
}

// Three targets cover three kinds of source: label follows the stored mode, other follows the
// constant fixed, and sum follows an expression that reads both.
TEST(SettleResolvers, MapValueFollowsOnlyBrowserOwnedSources) {
  Page page(
      "Storage @mode: \"a\"\n  Column @fixed: 1 @label: \"A\" @other: \"B\" @sum: 0\n"
      "    Text {fixed + mode}\n");
  ClientRecords records;
  MapValueClient stored;
  stored.to = page.var("label");
  stored.valueVariable = page.var("mode");
  stored.initial = "Alpha";
  records.mapValueClients.push_back(stored);
  MapValueClient fixed;
  fixed.to = page.var("other");
  fixed.valueVariable = page.var("fixed");
  fixed.initial = "One";
  records.mapValueClients.push_back(fixed);
  MapValueClient mixed;
  mixed.to = page.var("sum");
  // The path leads through Storage and Column to the Text, whose first positional value is the
  // expression fixed + mode.
  mixed.valueExpression = ElementRead::exprAt(*page.doc.root->childElements()[0]->childElements()[0]->childElements()[0],
                                              std::int64_t{0});
  ASSERT_TRUE(mixed.valueExpression);
  mixed.initial = 7;
  records.mapValueClients.push_back(mixed);
  page.run(records);

  // A stored source is the browser's, so the target follows it from the value it starts with.
  EXPECT_EQ(page.origins.originOf(*page.var("label")), VarOrigin::clientMutated);
  EXPECT_EQ(page.origins.initialValue(*page.var("label")), TovikValue("Alpha"));
  // The source never changes, so the target stays constant as well, although its record gives an
  // initial value.
  EXPECT_EQ(page.origins.originOf(*page.var("other")), VarOrigin::constant);
  // push_back copied the record, so the result has to be read from the list and not from the local
  // variable fixed.
  EXPECT_TRUE(records.mapValueClients[1].clientSources.empty());
  EXPECT_EQ(page.origins.originOf(*page.var("sum")), VarOrigin::clientMutated);
  // The expression reads two variables, but a constant can never trigger an update, so just mode
  // is listed.
  ASSERT_EQ(records.mapValueClients[2].clientSources.items().size(), 1u);
  EXPECT_EQ(records.mapValueClients[2].clientSources.items()[0], page.var("mode"));
}

TEST(SettleResolvers, StoredVariableIsCreatedWithItsInitialValue) {
  WebCompiler compiler{WebCompilerSettings{}};
  auto root = language::TovikElementParser::fromString(
      "Storage @visits: 4\n  Column\n    Text $visits\n");
  auto plan = compiler.compileToPlan(*root);
  // The 4 from the page text is passed to the script's read of the stored value.
  EXPECT_NE(plan.script.find("_rstoreGet('visits', 4, 0)"), std::string::npos) << plan.script;
}

TEST(SettleResolvers, AnimatedNumberStartsFromItsCurrentValue) {
  Page page("Column @shown: 12\n");
  ClientRecords records;
  records.animatedNumbers.push_back({page.var("shown")});
  // The change comes after the page was analysed and before the resolvers run. The expected 40
  // shows that they read the variable's present value and not the 12 in the text.
  page.var("shown")->setValueWithoutNotify(TovikValue(40));
  page.run(records);
  EXPECT_EQ(page.origins.initialValue(*page.var("shown")), TovikValue(40));
}

}  // namespace
}  // namespace tovik::web

namespace tovik::web {
namespace {

// Client lists, with rows compiled once from the document's item template.
// Mounts the tree as a compile does: macro definitions stay unmounted, so they can be expanded.
language::TovikRootElementPtr mountedPage(const std::string& text) {
  auto root = language::TovikElementParser::fromString(text);
  std::function<void(language::TovikElement&)> mount = [&](language::TovikElement& element) {
    if (element.kind() == language::TovikElementKind::macros) return;
    element.setMountedToWidgetTree();
    for (const auto& child : element.childElements()) mount(*child);
  };
  mount(*root);
  return root;
}

// Sets up one client list numbered 3, whose container already holds one built li. The item
// template is the macro found directly under the root; with more than one, the last would win.
struct ListPage {
  explicit ListPage(const std::string& text) : root(mountedPage(text)), origins(OriginModel::analyze(*root)) {
    container = makeNode("ul");
    container->children.push_back(makeNode("li"));
    ClientList list;
    list.number = 3;
    // The list gets a plain pointer, while this struct owns the node, so the container must live
    // as long as the records are used.
    list.container = container.get();
    for (const auto& child : root->childElements()) {
      if (child->kind() == language::TovikElementKind::macros) list.itemTemplate = child;
    }
    records.clientLists.push_back(std::move(list));
  }
  void run() {
    // The callback compiles the template once against an index variable instead of a number, which
    // makes one row usable for every position.
    BuildTimeResolvers resolvers(origins, records, switchers, exprs,
                                 [this](language::TovikElement& itemTemplate, const VariablePtr& index) {
                                   return compiler.compileSymbolicItem(itemTemplate, index);
                                 });
    // Runs the client list step alone, not the full run that Page uses.
    resolvers.resolveClientLists();
  }
  language::TovikRootElementPtr root;
  OriginModel origins;
  WebCompiler compiler{WebCompilerSettings{}};
  WebNodePtr container;
  ClientRecords records;
  std::vector<SwitcherRecord> switchers;
  ClientValueExprs exprs;
};

// The button writes items, so the rows can change in the browser. The title is read by the rows
// too but is never written.
TEST(SettleClientLists, RowsReadingAWrittenListBecomeAClientList) {
  ListPage page(
      "@items: [\"a\", \"b\"]\n@title: \"T\"\n@Item\n  Text {title + items[index]}\n"
      "Column\n  TextButton onPressed: (){items = [\"c\"]}\n    Text \"x\"\n");
  page.run();
  ASSERT_EQ(page.records.clientLists.size(), 1u);
  const ClientList& list = page.records.clientLists[0];
  // The row built earlier is taken out, and the container keeps just the list number to be found
  // by.
  EXPECT_TRUE(page.container->children.empty());
  EXPECT_EQ(*page.container->attributes.find("data-tovik-list"), "3");
  ASSERT_TRUE(list.rowTemplate);
  EXPECT_EQ(list.rowTemplate->tag, "li");
  EXPECT_EQ(*list.rowTemplate->styles.find("display"), "contents");
  ASSERT_EQ(list.rowTemplate->children.size(), 1u);
  ASSERT_TRUE(list.indexVariable);
  ASSERT_TRUE(list.arrayVariable);
  EXPECT_EQ(*page.origins.nameOf(*list.arrayVariable), "items");
  // Of the two page variables a row reads, only items can change, so title is not listed.
  ASSERT_EQ(list.clientVariables.size(), 1u);
  EXPECT_EQ(list.clientVariables[0], list.arrayVariable);
  // The index belongs to the row template and must not be taken for a variable of the page.
  EXPECT_FALSE(page.origins.isPageVariable(*list.indexVariable));
}

// Nothing writes items here, so the record is dropped and the container keeps its built li without
// a list number.
TEST(SettleClientLists, RowsReadingOnlyFixedValuesStayBuiltAtBuildTime) {
  ListPage page("@items: [\"a\", \"b\"]\n@Item\n  Text {items[index]}\nColumn\n  Text \"x\"\n");
  page.run();
  EXPECT_TRUE(page.records.clientLists.empty());
  EXPECT_EQ(page.container->children.size(), 1u);
  EXPECT_EQ(page.container->attributes.find("data-tovik-list"), nullptr);
}

}  // namespace
}  // namespace tovik::web
