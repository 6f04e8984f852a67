/*
 * Pins the Markdown that the schema lookup gives for a small catalogue built in memory. The
 * earlier tests call the static formatters for functions and parameters directly; the fixture's
 * tests mostly go through the tool, with a fake studio whose knowledge handler stands in for the
 * documentation service and can record what it is asked. Expected strings depend on the
 * catalogue's contents and order, so an element added, moved or reworded there changes counts,
 * search hits and related names in several tests at once. The last test repeats the lookup through
 * the tool registry, where the catalogue and the handler are set after the registry exists.
 */
#include <gtest/gtest.h>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/tool_test_support.h"
#include "agent_tools/tools/schema/function_docs.h"
#include "agent_tools/tools/schema/function_schema.h"
#include "agent_tools/tools/schema/namespace_schema.h"
#include "agent_tools/tools/schema/schema_markdown.h"
#include "agent_tools/tools/schema/schema_tool.h"
#include "agent_tools/tools/schema/value_type_schema.h"
#include "analysis/metadata/builder_registry.h"
#include "base/loop/event_loop.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_expression_function.h"

namespace tovik::agent_tools {
namespace schema_tool_test {

using analysis::BuilderMetadata;
using analysis::BuilderType;
using analysis::DocBlock;
using analysis::ExampleBlock;
using analysis::ParamDescriptor;
using analysis::ValueTypeMetadata;
using analysis::VariantDescriptor;
using testing::callText;

// An empty `doc` adds no block at all, so the printed line ends after the type with no dash. An
// empty `type` is used for lines where the type is left out or comes from the list item type.
ParamDescriptor param(std::string name, std::string type, std::string doc = {}) {
  ParamDescriptor p;
  p.name = std::move(name);
  p.orvoType = std::move(type);
  if (!doc.empty()) p.content.push_back(DocBlock{std::move(doc)});
  return p;
}

// Works on its own copy of the parameter and gives it fields named f1, f2 and so on. A count of 12
// or 13 puts it on either side of the point where a collapsed line cuts the names short.
ParamDescriptor withFields(ParamDescriptor p, int count) {
  // The field list is optional, so it has to hold a vector before the loop pushes through `->`.
  p.params = std::vector<ParamDescriptor>{};
  for (int i = 1; i <= count; ++i) p.params->push_back(param("f" + std::to_string(i), "double"));
  return p;
}

// Each paragraph becomes a block of its own, which is what the "more paragraphs" note counts. The
// type starts as `widget`; a caller that needs another one changes it before registering.
BuilderMetadata element(std::string name, std::vector<std::string> paragraphs, std::vector<ParamDescriptor> params = {}) {
  BuilderMetadata e;
  e.name = std::move(name);
  e.type = BuilderType::widget;
  // The loop takes a non-const reference so that the strings can be moved out of the by-value
  // vector.
  for (std::string& text : paragraphs) e.content.push_back(DocBlock{std::move(text)});
  e.params = std::move(params);
  return e;
}

// Builds a new registry on each call. The order of registration is part of what is tested: the
// full listing has to begin with Text and then Row, and to count four elements and two value
// types.
std::shared_ptr<const analysis::BuilderRegistry> catalogue() {
  auto registry = std::make_shared<analysis::BuilderRegistry>();
  ParamDescriptor child = param("child", "Widget");
  ParamDescriptor text = param("text", "String", "The text shown.\nSecond line.");
  text.isPositional = true;
  text.index = 0;
  ParamDescriptor style = withFields(param("style", "TextStyle"), 13);
  // `style` is declared before `text` on purpose of the order test: the positional `text` has to
  // come out first all the same.
  BuilderMetadata textElement = element("Text", {"Shows a line of text."}, {style, text});
  textElement.content.push_back(ExampleBlock{std::string("Hello"), "Text \"Hi\""});
  registry->registerBuilder(std::move(textElement));
  // Three paragraphs, so a plain reference shows the first and counts 3 - 1 = 2 more. Its one
  // parameter has no nested fields, which gives the answer for an element with nothing to expand.
  registry->registerBuilder(element("Row", {"Lays children out in a row.", "Second.", "Third."}, {child}));
  // The word "row" in this text is what makes Column a related element when the query is Row, and
  // "Lays children" gives both of them as matches for `lays`.
  BuilderMetadata column = element("Column", {"Lays children out in a column, like a row turned."});
  column.type = BuilderType::multiWidget;
  // A slot without a name is printed as `child`, and the true flag adds "(required)".
  column.childMacros.push_back({std::nullopt, true});
  registry->registerBuilder(std::move(column));
  // Shares its name, apart from case, with the `records` namespace, so one lookup has to bring
  // both.
  registry->registerBuilder(element("Records", {"Reads collections."}));
  ValueTypeMetadata decoration;
  decoration.name = "Decoration";
  decoration.param = param("Decoration", "", "Paints behind a box.");
  // `borderRadius` is the one place in the catalogue where a search for `radius` can hit, so it
  // shows that field names are searched.
  decoration.param.params = std::vector<ParamDescriptor>{param("color", "Color"), param("borderRadius", "BorderRadius")};
  registry->registerValueType(std::move(decoration));
  ValueTypeMetadata gradient;
  gradient.name = "Gradient";
  gradient.param = param("Gradient", "", "A colour ramp.");
  // Gradient has a variant in place of plain fields. "Linear" stands in no other text here, so
  // finding Gradient by `linear` proves that variant kinds are searched.
  VariantDescriptor linear;
  linear.typeKind = "Linear";
  linear.params.push_back(param("begin", "Alignment"));
  gradient.param.variants = std::vector<VariantDescriptor>{linear};
  registry->registerValueType(std::move(gradient));
  return registry;
}

// Sets exactly one side of the outcome: a text gives an answer with a single item, while no text
// gives `notFound`. The second is still a completed question, unlike the failed future used
// further down.
agents::KnowledgeOutcome outcomeSaying(const std::optional<std::string>& text) {
  agents::KnowledgeOutcome outcome;
  if (text) {
    outcome.answer = agents::KnowledgeAnswer{{{*text, {"d.md", "S"}, "q"}}, ""};
  } else {
    outcome.notFound = agents::KnowledgeNotFound{"nothing", {}, std::nullopt};
  }
  return outcome;
}

// Members are built in the order declared, and `tool` reads `studio->link`, so `studio` has to
// stay above it. `loop` is first and is therefore destroyed last.
struct SchemaFixture : ::testing::Test {
  base::EventLoop loop;
  std::shared_ptr<testing::FakeLiveStudio> studio = std::make_shared<testing::FakeLiveStudio>();
  SchemaTool tool{catalogue(), studio->link};
  // Filled by the handler along with `modes`, one entry in both for a question, so the same index
  // in the two vectors belongs to the same question.
  std::vector<std::string> questions;
  std::vector<agents::KnowledgeMode> modes;
  // None from `answerFor` is an outcome without an answer, as the documentation service gives.
  void answerQuestions(std::function<std::optional<std::string>(int)> answerFor) {
    // `answerFor` is captured by copy because the handler runs after this function has returned.
    // Capturing `this` ties the handler to the life of the fixture.
    studio->knowledgeHandler = [this, answerFor](const std::string& question, agents::KnowledgeMode mode) {
      questions.push_back(question);
      modes.push_back(mode);
      // The question is already in the vector here, so `answerFor` gets a number counted from 1:
      // the first question gives 1, not 0.
      return base::makeReadyFuture(std::optional<agents::KnowledgeOutcome>(
          outcomeSaying(answerFor(static_cast<int>(questions.size())))));
    };
  }
};

TEST(FunctionDocs, EveryKeyNamesARegisteredImplementationAndValuesHasNoText) {
  // Has to come before the names are read, since the set below is built from what the context
  // holds at that moment.
  FunctionSchema::ensureRegistered();
  std::set<std::string> implementations;
  for (const std::string& name : language::TovikExpressionContext::functionNames())
    implementations.insert(language::TovikExpressionContext::getFunction(name)->className());
  // The count is pinned, so adding or removing a function's text needs a change here too.
  EXPECT_EQ(functionDocKeys().size(), 74u);
  for (std::string_view key : functionDocKeys()) {
    EXPECT_TRUE(implementations.count(std::string(key))) << key << " names no registered implementation";
    // A missing text and an empty one both fail, as `value_or` turns the first into the second.
    EXPECT_FALSE(functionDocText(key).value_or("").empty()) << key;
  }
  // The check above goes one way, from text to implementation. A function may lack a text, and its
  // reference then ends after the call form, as the next line shows for `values`.
  EXPECT_FALSE(functionDocText("ValuesFunction"));
  EXPECT_EQ(FunctionSchema::fullMd("values"), "## `values` — function\n`values(map)`");
  EXPECT_EQ(FunctionSchema::fullMd("abs"), "## `abs` — function\n`abs(x)`\n\n`abs(x)` — distance from zero, sign dropped.");
  // Names registered with one implementation share its text.
  EXPECT_EQ(FunctionSchema::fullMd("where").substr(FunctionSchema::fullMd("where").find("\n\n")),
            FunctionSchema::fullMd("filter").substr(FunctionSchema::fullMd("filter").find("\n\n")));
  EXPECT_EQ(FunctionSchema::fullMd("nope"), "`nope` — unknown function.");
}

// Carries nothing but the signature under test. Its own name is "f", yet the expected forms start
// with "add", which shows that the line takes the name passed to `signatureLine` and not the one
// from the function.
class ScriptedFunction final : public language::TovikExpressionFunction {
 public:
  explicit ScriptedFunction(std::optional<language::TovikFnSignature> signature) : signature_(std::move(signature)) {}
  std::string name() const override { return "f"; }
  std::optional<language::TovikFnSignature> signature() const override { return signature_; }
  std::string className() const override { return "ScriptedFunction"; }
  language::TovikValue call(const language::TovikMap&) const override { return {}; }

 private:
  std::optional<language::TovikFnSignature> signature_;
};

TEST(FunctionSchema, CallFormsCountTheGreatestArgumentsAndMarkCallbacks) {
  // Wraps the signature in an optional so that the same table can hold a function that declares
  // none.
  const auto signature = [](int least, std::optional<int> most, std::vector<std::string> names, std::vector<int> callbacks,
                            bool variadic) {
    language::TovikFnSignature s;
    s.minArgs = least;
    s.maxArgs = most;
    s.argNames = std::move(names);
    s.callbackPositions = std::move(callbacks);
    s.variadic = variadic;
    return std::optional<language::TovikFnSignature>(s);
  };
  // The form shows the greatest number of arguments, or the least when there is no upper limit:
  // least 1 without a limit gives `add(collection)` although two names are known. With a limit of
  // 3 and two names, the third is made up as `arg3`, counted from 1. Callback positions count from
  // 0, so {1} marks the second name, `fn`. A variadic function ends in `…`, which stands alone
  // when there are no arguments to name.
  const struct {
    std::optional<language::TovikFnSignature> signature;
    std::string form;
  } cases[] = {
      {std::nullopt, "add(…)"},
      {signature(1, std::nullopt, {"collection", "fields"}, {}, false), "add(collection)"},
      {signature(1, 2, {"collection", "fields"}, {}, false), "add(collection, fields)"},
      {signature(1, 3, {"collection", "fields"}, {}, false), "add(collection, fields, arg3)"},
      {signature(2, 2, {"list", "fn"}, {1}, false), "add(list, (fn){…})"},
      {signature(1, std::nullopt, {"value"}, {}, true), "add(value, …)"},
      {signature(0, std::nullopt, {}, {}, true), "add(…)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FunctionSchema::signatureLine("add", ScriptedFunction(c.signature)), c.form);
}

TEST(SchemaMarkdown, CleanDefaultShowsOnlyPlainWordsNumbersAndTheLastPartOfAName) {
  // Surrounding spaces are trimmed, and a blank or `null` counts as no default. One dot is not
  // enough to keep the last part: `MainAxisAlignment.start` gives `start`, but `params.width`
  // gives nothing. `1.2.3-4` has just digits, dots and a minus and is still not taken for a
  // number.
  const struct {
    std::optional<std::string> given;
    std::optional<std::string> shown;
  } cases[] = {
      {"MainAxisAlignment.start", "start"}, {"1.5", "1.5"},   {"-2", "-2"},          {" center ", "center"},
      {std::nullopt, std::nullopt},        {"  ", std::nullopt}, {"null", std::nullopt}, {"Size(1)", std::nullopt},
      {"List<int>", std::nullopt},         {"() => 1", std::nullopt}, {"{}", std::nullopt},
      {"params.width", std::nullopt},      {"a.b.c", std::nullopt}, {"1.2.3-4", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SchemaMarkdown::cleanDefault(c.given), c.shown) << c.given.value_or("<none>");
}

TEST(SchemaMarkdown, ParamLinesListsAndCollapsedFields) {
  const SchemaMarkdown md;
  // The item type decides how a list is written. With one, as here, the values follow `#colors` on
  // the same line; `items` below has none and is described as `:#` objects.
  ParamDescriptor colors = param("colors", "");
  colors.isList = true;
  colors.listItemType = "Color";
  EXPECT_EQ(md.paramMd(colors), "- `colors` (list of Color) — positional values: `#colors <Color> …`");
  ParamDescriptor items = param("items", "", "What to show.");
  items.isList = true;
  EXPECT_EQ(md.paramMd(items), "- `items` (list) — each item a `:#` object under `#items`; What to show.");
  // Brings the extra marks together to pin their order: type, positional, default, allowed values.
  // The default goes in as `Alignment.center` and comes out as `center`; the depth of 1 indents
  // the line by two spaces.
  ParamDescriptor align = param("align", "Alignment");
  align.isPositional = true;
  align.defaultValue = "Alignment.center";
  align.allowedValues = std::vector<std::string>{"start", "center"};
  EXPECT_EQ(md.paramMd(align, 1), "  - `align` (Alignment, positional, default `center`, one of `start`|`center`)");
  // Twelve fields are the most that are listed in full. With thirteen, the next check expects the
  // first twelve, an ellipsis and the total in brackets.
  EXPECT_EQ(md.compactParamMd(withFields(param("s", "T"), 12), "H"),
            "- `s` (T)\n  fields: f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12 — H");
  EXPECT_EQ(md.compactParamMd(withFields(param("s", "T"), 13), "H"),
            "- `s` (T)\n  fields: f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, … (13) — H");
  // A variant with a type kind shows bare in a parameter tree and named in a value type's fields.
  ParamDescriptor shaped = param("g", "Gradient");
  VariantDescriptor linear;
  linear.typeKind = "Linear";
  linear.params.push_back(param("begin", "Alignment"));
  shaped.variants = std::vector<VariantDescriptor>{linear};
  EXPECT_EQ(md.paramMd(shaped), "- `g` (Gradient)\n  - variant\n    - `begin` (Alignment)");
  EXPECT_EQ(md.fieldsMd(shaped), (std::vector<std::string>{"- variant `Linear`\n  - `begin` (Alignment)"}));
}

TEST_F(SchemaFixture, AnElementReferenceCollapsesNestingAndTrimsParagraphs) {
  const std::string text = callText(tool, {{"name", "Text"}});
  EXPECT_TRUE(text.starts_with("## `Text` — widget\n\nShows a line of text.\n\n_Hello_\n```tovik\nText \"Hi\"\n```"))
      << text;
  // Positional first, then the declared order; the first doc line only.
  EXPECT_NE(text.find("**Params**\n- `text` (String, positional) — The text shown.\n- `style` (TextStyle)\n  fields: "
                      "f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, … (13) — expand with `tovik_schema "
                      "{name:\"Text\", expand:\"style\"}`"),
            std::string::npos)
      << text;
  // Leaving out paragraphs must leave a trace: the note gives the number hidden and the exact call
  // that shows them.
  const std::string row = callText(tool, {{"name", "Row"}});
  EXPECT_NE(row.find("Lays children out in a row.\n\n_(2 more paragraphs — `tovik_schema {name:\"Row\", expand:\"*\"}`)_"),
            std::string::npos)
      << row;
  // No `expand` was given, so there must be no complaint about one.
  EXPECT_EQ(row.find("_No expandable param"), std::string::npos);
  // The star brings back the hidden paragraphs, and the note about them has to go with it.
  const std::string all = callText(tool, {{"name", "Row"}, {"expand", "*"}});
  EXPECT_NE(all.find("Second.\n\nThird."), std::string::npos);
  EXPECT_EQ(all.find("more paragraph"), std::string::npos);
  // `text` is a real parameter of the element but has no nested fields, so the answer says so and
  // names those that can be expanded.
  EXPECT_NE(callText(tool, {{"name", "Text"}, {"expand", "text"}})
                .find("_No expandable param `text` on `Text`. Expandable: `style`._"),
            std::string::npos);
  // The spaces around `child` are trimmed before the lookup and do not come back in the message.
  // Row has no parameter with fields, so there is no list to offer.
  EXPECT_NE(callText(tool, {{"name", "Row"}, {"expand", " child "}})
                .find("_No expandable param `child` on `Row`. It has no nested params._"),
            std::string::npos);
  // The name is found whatever its case, and the heading shows the registered spelling. Comparing
  // the whole text also proves that an element without parameters gets no empty section for them,
  // and that a found one gets no usage line.
  const std::string column = callText(tool, {{"name", "column"}});
  EXPECT_EQ(column, "## `Column` — multiWidget\n\nLays children out in a column, like a row turned.\n\n**Child slots:** "
                    "child (required)");
}

TEST_F(SchemaFixture, TheRecordsElementCarriesItsWritingNamespaceAndNamespacesAnswerWithoutOne) {
  EXPECT_NE(callText(tool, {{"name", "records"}}).find("**Writing** — ambient `records.*`:\n- `records."),
            std::string::npos);
  // The part before the dot is enough to recognise the namespace, so a wrong method is answered
  // with the methods that exist. The same holds below for `records.` with nothing after the dot.
  const std::string missing = callText(tool, {{"name", "records.x"}});
  EXPECT_TRUE(missing.starts_with("`records.x` — unknown method on `records`. Available:\n- `records.")) << missing;
  EXPECT_NE(missing.find("**Usage:** `tovik_schema`"), std::string::npos);
  EXPECT_TRUE(callText(tool, {{"name", "records."}}).starts_with("`records.` — unknown method on `records`."));
  // Asked directly, the namespace formatter gives just a short refusal; the list of methods
  // appears in the tool's answer.
  EXPECT_EQ(NamespaceSchema::fullMd("records."), "`records.` — unknown namespace method.");
  // No element in the catalogue is called `storage`, so the namespace has to answer by itself.
  EXPECT_TRUE(callText(tool, {{"name", "storage"}}).starts_with("## `storage.*` — ambient namespace\n"));
  // Cuts after the first full stop and adds one where the text has none, so an empty text comes
  // out as a lone ".".
  EXPECT_EQ(NamespaceSchema::firstSentence("One. Two."), "One.");
  EXPECT_EQ(NamespaceSchema::firstSentence("No stop"), "No stop.");
  EXPECT_EQ(NamespaceSchema::firstSentence(""), ".");
}

TEST_F(SchemaFixture, ValueTypesResolveThroughAliasesAndShowTheirOwnName) {
  // Kept in a local for the whole test, because the schema below is built from a reference to what
  // it points at.
  const auto registry = catalogue();
  const ValueTypeSchema types(*registry);
  // The alias is matched without regard to case, and the line shows the registered name, not the
  // one asked for.
  EXPECT_EQ(types.compactLine("boxdecoration"), "`Decoration` (value) — Paints behind a box.");
  EXPECT_TRUE(types.fullMd("BoxDecoration").starts_with("## `Decoration` — value type\n\nPaints behind a box.\n\n**Fields**\n- `color` (Color)"));
  EXPECT_EQ(types.search("linear"), (std::vector<std::string>{"Gradient"}));
  EXPECT_EQ(types.search("radius"), (std::vector<std::string>{"Decoration"}));
  EXPECT_EQ(types.fullMd("Nope"), "`Nope` — unknown value type.");
  EXPECT_TRUE(callText(tool, {{"name", "BoxDecoration"}}).starts_with("## `Decoration` — value type"));
}

TEST_F(SchemaFixture, BatchesFillTheBudgetThenGoShortAndNameWhatIsMissing) {
  // The second question gets no answer, to show that a miss does not use up one of the answers a
  // batch may collect.
  answerQuestions([](int n) -> std::optional<std::string> {
    if (n == 2) return std::nullopt;
    return "answer " + std::to_string(n) + "\nsecond";
  });
  // With everything found and within the budget, a batch is just the single answers joined by a
  // blank line.
  const std::string two = callText(tool, {{"names", {"Row", "Column"}}});
  EXPECT_EQ(two, callText(tool, {{"name", "Row"}}) + "\n\n" + callText(tool, {{"name", "Column"}}));
  // `hsl` has a ready explanation and costs no question: the first one recorded further down is
  // about `Qqqqq1`.
  const std::string text = callText(tool, {{"names", {"Text", "abs", "hsl", "Qqqqq1", "Qqqqq2", "Qqqqq3", "Qqqqq4", "Qqqqq5", ""}}});
  EXPECT_NE(text.find("## `abs` — function"), std::string::npos);
  EXPECT_NE(text.find("## Not found\n- `hsl` — not a TOVIK word: there is no HSL"), std::string::npos) << text;
  // Four questions for three answers: the second gave none.
  EXPECT_EQ(questions.size(), 4u);
  EXPECT_EQ(questions[0], "What is `Qqqqq1` in TOVIK — or what does TOVIK use instead of it?");
  EXPECT_EQ(modes[0], agents::KnowledgeMode::search);
  // The whole answer is indented by two spaces to stay inside its list item, including its blank
  // lines. The handler's answers have two lines so that the indent of a continued line is seen as
  // well.
  EXPECT_NE(text.find("- `Qqqqq1` — not found\n  ## The documentation says\n  \n  ## From the "
                      "documentation\n  - answer 1\n  second"),
            std::string::npos)
      << text;
  // Questions 1, 3 and 4 were answered, which makes three, so the fifth name is listed with no
  // documentation under it.
  EXPECT_NE(text.find("- `Qqqqq5` — not found\n"), std::string::npos) << "the fourth answered name is not asked";
  EXPECT_TRUE(text.ends_with("`{query:\"scroll\"}`"));
}

TEST_F(SchemaFixture, AReferenceOverTheBudgetLeavesTheRestShort) {
  auto registry = std::make_shared<analysis::BuilderRegistry>();
  // The paragraph alone is as long as the budget, so the heading takes the reference over it. It
  // is still given whole, being the first; the limit works on the names that follow.
  registry->registerBuilder(element("Huge", {std::string(SchemaTool::kBatchBudget, 'x')}));
  registry->registerBuilder(element("Small", {"Small one."}));
  SchemaTool big(registry, studio->link);
  const std::string text = callText(big, {{"names", {"Huge", "Small", "abs"}}});
  // Past the budget an element shrinks to its kind and first paragraph, and a function to its call
  // form. The count of 2 covers both.
  EXPECT_NE(text.find("## 2 more (full schema via `tovik_schema {name:\"X\"}`)\n\n- `Small` (widget) — Small one.\n- "
                      "`abs(x)`"),
            std::string::npos)
      << text.substr(SchemaTool::kBatchBudget);
  EXPECT_NE(text.find("**Usage:**"), std::string::npos);
}

TEST_F(SchemaFixture, UnknownNamesEndInSuggestionsNeverABareRefusal) {
  const std::string synonym = callText(tool, {{"name", "GestureDetector"}});
  EXPECT_TRUE(synonym.starts_with("No element named `GestureDetector`.\n\nNot a TOVIK word. `InkWell onTap:`")) << synonym;
  EXPECT_TRUE(questions.empty());
  // The leading space is dropped and the swapped letters are close enough to suggest `Text`.
  const std::string near = callText(tool, {{"name", " Txet"}});
  EXPECT_NE(near.find("Did you mean `Text`?"), std::string::npos) << near;
  EXPECT_NE(near.find("Search with `query:\"...\"`, or call `tovik_schema` with no args to list all."), std::string::npos);
  answerQuestions([](int) -> std::optional<std::string> { return "Use `Card`."; });
  EXPECT_NE(callText(tool, {{"name", "Qqqqqq"}})
                .find("## The documentation says\n\n## From the documentation\n- Use `Card`."),
            std::string::npos);
  // A future that fails must not make the tool fail: the answer falls back to the plain advice to
  // search, with no documentation section.
  studio->knowledgeHandler = [](const std::string&, agents::KnowledgeMode) {
    return base::makeFailedFuture<std::optional<agents::KnowledgeOutcome>>(
        std::make_exception_ptr(std::runtime_error("down")));
  };
  EXPECT_TRUE(callText(tool, {{"name", "Qqqqqq"}}).starts_with("No element named `Qqqqqq`.\n\nSearch with"));
  // No element has this name, but the phrase occurs in the texts of Row and Column, so the lookup
  // turns into a search.
  EXPECT_TRUE(callText(tool, {{"name", "lays children"}}).starts_with("## No exact `lays children` — 2 related\n\n- `Row` (widget)"));
}

TEST_F(SchemaFixture, SearchUndeclaredKeysAndTheListing) {
  // A query that is exactly an element's name gives that element's reference first, then others
  // whose text mentions it. This is why the answer has to begin with the one for `name`.
  const std::string row = callText(tool, {{"query", "Row"}});
  EXPECT_TRUE(row.starts_with(callText(tool, {{"name", "Row"}}) + "\n\n**Related (mention `Row`):** `Column`")) << row;
  EXPECT_EQ(row.find("**Usage:**"), std::string::npos);
  EXPECT_EQ(callText(tool, {{"query", "qqzz"}}),
            "No elements, functions or value types match `qqzz`. Try a different keyword, or call `tovik_schema` with no "
            "args to list all.\n\n**Usage:** `tovik_schema` — `{name:\"Column\"}` | `{names:[\"Row\",\"Column\"]}` | "
            "`{name:\"BoxDecoration\"}` | `{query:\"scroll\"}`");
  EXPECT_TRUE(callText(tool, {{"query", "lays"}}).starts_with("## Search `lays` — 2 match(es)\n\n- `Row` (widget)"));
  // `element` is not a declared key, yet its string is read as a name. On the next line an unknown
  // key with an array is read as `names`, and the empty entry in it makes no difference.
  EXPECT_EQ(callText(tool, {{"element", "Row"}}), callText(tool, {{"name", "Row"}}));
  EXPECT_EQ(callText(tool, {{"x", {"Row", ""}}}), callText(tool, {{"names", {"Row"}}}));
  // `expand` without a name has nothing to act on, so the answer is the full listing.
  const std::string listing = callText(tool, {{"expand", "style"}});
  EXPECT_TRUE(listing.starts_with("## All elements (4)\n\n- `Text` (widget)\n- `Row` (widget)")) << listing;
  EXPECT_NE(listing.find("## Value types (2)\n\n- `Decoration` (value) — Paints behind a box.\n- `Gradient` (value)"),
            std::string::npos);
  EXPECT_NE(listing.find("- `map(list, (fn){…})`"), std::string::npos);
  // The leniency stops at declared keys: `names` must be an array and `name` a string, or the call
  // throws.
  EXPECT_THROW(callText(tool, {{"names", "Row"}}), std::invalid_argument);
  EXPECT_THROW(callText(tool, {{"name", 3}}), std::invalid_argument);
  // A name that is not found is still an ordinary answer with advice in it, so the result is not
  // marked as an error.
  EXPECT_FALSE(testing::isError(testing::callTool(tool, {{"name", "Qqqqqq"}})));
}

TEST(SchemaTool, TheRegistryDescribesTheCatalogueItIsGivenAndAsksItsDocumentationSlot) {
  base::EventLoop loop;
  ToolRegistry registry;
  testing::FakeLiveStudio studio;
  registry.setStudio(&studio);
  // Waits for the registry's future and takes the first text, so the checks below read like direct
  // calls. It captures by reference and sees whatever is set on the registry or the studio later.
  const auto schema = [&](const base::Json& args) {
    return testing::firstText(*base::waitFor(registry.call("tovik_schema", args)));
  };
  // Before a catalogue is set, the tool already answers; it just knows no elements. The next two
  // lines show that a catalogue set later counts from the next call.
  EXPECT_TRUE(schema({{"name", "Row"}}).starts_with("No element named `Row`."));
  registry.setElementCatalogue(catalogue());
  EXPECT_TRUE(schema({{"name", "Row"}}).starts_with("## `Row` — widget"));
  // Also replaced after the registry got the studio, so the handler has to be looked up when a
  // question is asked and not when the studio is set.
  studio.knowledgeHandler = [](const std::string&, agents::KnowledgeMode) {
    return base::makeReadyFuture(std::optional<agents::KnowledgeOutcome>(outcomeSaying("Use `Card`.")));
  };
  EXPECT_NE(schema({{"name", "Qqqqqq"}})
                .find("## The documentation says\n\n## From the documentation\n- Use `Card`."),
            std::string::npos);
  // Pins the schema tool as the first definition in the registry's list.
  EXPECT_EQ(registry.definitions()[0]["name"], "tovik_schema");
}

}  // namespace schema_tool_test
}  // namespace tovik::agent_tools
