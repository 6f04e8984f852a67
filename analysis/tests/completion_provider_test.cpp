// Completion at a cursor: a table of documents, each with its cursor marked "|", and the
// item list expected there (label, kind, detail, insertText and nested, in order).

#include <gtest/gtest.h>

#include "analysis/completion/completion_provider.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "language/functions/builtin_functions.h"

namespace tovik::analysis {
namespace {

std::shared_ptr<const BuilderRegistry> vocabulary() {
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/completion_vocabulary.tovik")));
  return registry;
}

// Catalogue order differs from alphabetical order, and one group holds no token directly.
std::shared_ptr<const TovikThemeCatalog> themeCatalog() {
  static const auto catalog = [] {
    TovikThemeCatalog c;
    c.addToken("colors.surface", {"0xFFFFFFFF", "project"});
    c.addToken("colors.primary", {"0xFF0000FF", "kit"});
    c.addToken("spacing.md", {"16", "base"});
    c.addToken("mode", {"light", "builtin"});
    c.addGroup("colors");
    c.addGroup("spacing");
    c.addGroup("type.heading");
    c.strings = {"home.title", "home.subtitle", "cta"};
    return std::make_shared<const TovikThemeCatalog>(std::move(c));
  }();
  return catalog;
}

// "label/kind/detail/insertText[/nested]" per item, joined by " | ".
std::string completeAt(std::string document) {
  const std::size_t cursor = document.find('|');
  document.erase(cursor, 1);
  const AnalysisResult result = TovikDocumentAnalyzer({vocabulary(), {}}).analyze(document);
  const std::vector<CompletionItem> items =
      CompletionProvider(vocabulary(), {}, themeCatalog).complete(result, document, static_cast<std::int64_t>(cursor));
  std::string out;
  for (const CompletionItem& item : items) {
    if (!out.empty()) out += " | ";
    out += item.label + "/" + std::string(completionKindName(item.kind)) + "/" + item.detail.value_or("") + "/" +
           item.insertText.value_or("") + (item.nested ? "/nested" : "");
  }
  return out;
}

struct Case {
  std::string document;
  std::string expected;
};

TEST(CompletionProvider, ContextsGiveTheirItemsInOrder) {
  const std::string allNames = "Row/elementName/multiWidget/Row | Card/elementName/widget/Card | "
                               "Aside/elementName/multiWidget/Aside";
  const std::vector<Case> cases = {
      // Empty document: every builder, in registry order.
      {"|", allNames},
      {"Ca|", "Card/elementName/widget/Card"},
      // Header of a multiWidget without child macros: parameters, implicit ones, then nested names.
      {"Row |", "spacing/paramName/double/spacing: | align/paramName/String/align: | id/paramName/implicit/id: | "
                "if/paramName/implicit/if: | Row/elementName/multiWidget/Row/nested | "
                "Card/elementName/widget/Card/nested | Aside/elementName/multiWidget/Aside/nested"},
      // Written parameters are not proposed again; a widget gets no element names.
      {"Row align: end id: \"r\" |", "spacing/paramName/double/spacing: | if/paramName/implicit/if: | "
                                     "Row/elementName/multiWidget/Row/nested | Card/elementName/widget/Card/nested | "
                                     "Aside/elementName/multiWidget/Aside/nested"},
      // Object-valued once in object form; a TovikParams variant twice; child macros; implicit.
      {"Card |", "title/paramName/String/title: | decoration/paramName//#decoration /nested | "
                 "fill/paramName/Fill/fill: | #fill/paramName/Fill/#fill /nested | "
                 "header/macroName/child macro (required)/@Macros id:header | "
                 "footer/macroName/child macro/@Macros id:footer | id/paramName/implicit/id: | "
                 "if/paramName/implicit/if:"},
      {"Card t|", "title/paramName/String/title:"},
      // Values of a parameter with allowed values, filtered by the typed prefix.
      {"Row align: |", "start/paramValue/align/start | end/paramValue/align/end | center/paramValue/align/center"},
      {"Row align: ce|", "center/paramValue/align/center"},
      {"Row align: x|", ""},
      // Two words after the colon: no value context.
      {"Row align: a s|", "spacing/paramName/double/spacing:"},
      // Variant tags as values.
      {"Card fill: n|", "none/paramValue/fill/none"},
      // Inside an object element: its fields, written keys proposed again, then values.
      {"Card\n  #decoration color: \"#fff\" |", "color/paramName/Color/color: | shape/paramName/String/shape:"},
      {"Card\n  #decoration shape: c|", "circle/paramValue/shape/circle"},
      // A variant object without a tag: its tags; with a tag: that variant's fields.
      {"Aside\n  #border |", "solid/paramValue/border/solid | dashed/paramValue/border/dashed"},
      {"Aside\n  #border dashed |", "gap/paramName/double/gap:"},
      // A child line under a multiWidget: its parameters, then nested element names.
      {"Row\n  |", "spacing/paramName/double/spacing: | align/paramName/String/align: | id/paramName/implicit/id: | "
                   "if/paramName/implicit/if: | Row/elementName/multiWidget/Row/nested | Card/elementName/widget/Card/nested | "
                       "Aside/elementName/multiWidget/Aside/nested"},
  };
  for (const Case& c : cases) EXPECT_EQ(completeAt(c.document), c.expected) << c.document;
}

TEST(CompletionProvider, ReferenceContexts) {
  const std::vector<Case> cases = {
      // An import line ends completion there: no import paths are given to this provider.
      {"import |", ""},
      {"Row spacing: 4 gap: 2\n  Card title: $sp|", "spacing/variableName/variable/$spacing"},
      // The innermost scope hides an outer key of the same name; reactive variables say so.
      {"Row @open: false\n  Card title: $o|", "open/variableName/reactive/$open"},
      {"Row spacing: 4 size: 1\n  Row spacing: 2\n    Card title: $s|",
       "spacing/variableName/variable/$spacing | size/variableName/variable/$size"},
      // A bare "$" or an upper-case letter: macro names, never variables.
      {"@Header\n  Row\nRow spacing: 1\n  Card title: $|", "Header/macroName/macro/$Header"},
      {"@Header\n  Row\nRow\n  Card title: $H|", "Header/macroName/macro/$Header"},
      // After a closed pair of braces there is no expression context.
      {"Row spacing: {1} ma|", ""},
      // Namespace members, inside braces too; a chained member or "$" before the word is none.
      {"Row spacing: {theme.t|", "toggle/functionName/theme.toggle()/toggle("},
      {"Row spacing: {strings.|", "set/functionName/strings.set(locale)/set( | t/functionName/strings.t(key, arguments)/t("},
      {"Card title: a.theme.se|", ""},
      // Theme members: the next segment below the group path, each once, sections for deeper paths.
      {"Card title: $theme.|", "colors/variableName/(section)/colors | spacing/variableName/(section)/spacing | "
                               "mode/variableName/light/mode | type/variableName/(section)/type"},
      {"Card title: $theme.colors.|", "surface/variableName/0xFFFFFFFF/surface | primary/variableName/0xFF0000FF/primary"},
      {"Card title: $theme.colors.p|", "primary/variableName/0xFF0000FF/primary"},
      {"Card title: $theme.type.|", "heading/variableName/(section)/heading"},
      // String keys: every key after "$strings.", filtered by the text after the last ".".
      {"Card title: $strings.|", "home.title/variableName/string/home.title | "
                                 "home.subtitle/variableName/string/home.subtitle | cta/variableName/string/cta"},
      {"Card title: $strings.c|", "cta/variableName/string/cta"},
      {"Card title: $strings.home.t|", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(completeAt(c.document), c.expected) << c.document;
}

// Metadata documents give arguments no allowed values, so this vocabulary is built by hand.
TEST(CompletionProvider, ContinuationLineGivesEveryPositionalValue) {
  BuilderRegistry registry;
  BuilderMetadata chip;
  chip.name = "Chip";
  ParamDescriptor size;
  size.name = "arg0";
  size.orvoType = "String";
  size.isPositional = true;
  size.index = 0;
  size.allowedValues = std::vector<std::string>{"small", "large"};
  chip.params.push_back(size);
  registry.registerBuilder(chip);
  const auto shared = std::make_shared<const BuilderRegistry>(std::move(registry));
  const std::string text = "Chip small\n  : l";
  const AnalysisResult result = TovikDocumentAnalyzer({shared, {}}).analyze(text);
  const std::vector<CompletionItem> items =
      CompletionProvider(shared).complete(result, text, static_cast<std::int64_t>(text.size()));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (CompletionItem{"small", CompletionKind::paramValue, "arg0", std::nullopt, "small", false}));
  EXPECT_EQ(items[1].label, "large");
}

TEST(CompletionProvider, ExpressionFunctionsInsideAnUnclosedBrace) {
  language::registerBuiltinExpressionFunctions();
  const std::string text = "Row spacing: {ma";
  const AnalysisResult result = TovikDocumentAnalyzer({vocabulary(), {}}).analyze(text);
  const std::vector<CompletionItem> items =
      CompletionProvider(vocabulary()).complete(result, text, static_cast<std::int64_t>(text.size()));
  ASSERT_FALSE(items.empty());
  bool sawMax = false;
  for (const CompletionItem& item : items) {
    EXPECT_TRUE(item.label.starts_with("ma")) << item.label;
    EXPECT_EQ(item.kind, CompletionKind::functionName);
    EXPECT_EQ(item.insertText, item.label + "(");
    sawMax = sawMax || item.label == "max";
  }
  EXPECT_TRUE(sawMax);
}

TEST(CompletionProvider, ThemeMembersCarryTheTokenOrigin) {
  const std::string text = "Card title: $theme.mo";
  const AnalysisResult result = TovikDocumentAnalyzer({vocabulary(), {}}).analyze(text);
  const std::vector<CompletionItem> items = CompletionProvider(vocabulary(), {}, themeCatalog)
                                                .complete(result, text, static_cast<std::int64_t>(text.size()));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (CompletionItem{"mode", CompletionKind::variableName, "light", "builtin", "mode", false}));
  // Without a catalogue the reference still ends completion there, with nothing to offer.
  EXPECT_TRUE(CompletionProvider(vocabulary()).complete(result, text, static_cast<std::int64_t>(text.size())).empty());
}

TEST(CompletionItem, JsonLeavesOutAbsentKeys) {
  const CompletionItem plain{"Row", CompletionKind::elementName, "multiWidget", std::nullopt, "Row", false};
  EXPECT_EQ(base::writeCompactJson(plain.toJson()),
            R"({"label":"Row","kind":"elementName","detail":"multiWidget","insertText":"Row"})");
  const CompletionItem nested{"#fill", CompletionKind::paramName, std::nullopt, "Doc", "#fill ", true};
  EXPECT_EQ(base::writeCompactJson(nested.toJson()),
            R"({"label":"#fill","kind":"paramName","documentation":"Doc","insertText":"#fill ","nested":true})");
}

}  // namespace
}  // namespace tovik::analysis
