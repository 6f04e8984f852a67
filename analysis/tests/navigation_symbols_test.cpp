// Go-to-definition and the document outline over small fixture documents.

#include <gtest/gtest.h>

#include "analysis/navigation/definition_provider.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/symbols/document_symbols_provider.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

namespace navigation_symbols_test {

// Parses the text anew for each query and reduces the answer to its zero-based start line, with
// nullopt when nothing is found.
std::optional<std::int64_t> definitionLine(const std::string& text, std::int64_t offset) {
  const AnalysisResult result = AnalyzingParser::parse(text);
  const auto range = DefinitionProvider().findDefinition(result, text, offset);
  if (!range) return std::nullopt;
  return range->start.line;
}

std::string outlineJson(const std::string& text) {
  // Made an array explicitly so that a document without symbols prints as "[]".
  base::Json list = base::Json::array();
  for (const DocumentSymbol& symbol : DocumentSymbolsProvider().getSymbols(AnalyzingParser::parse(text))) {
    list.push_back(symbol.toJson());
  }
  return base::writeCompactJson(list);
}

}  // namespace navigation_symbols_test

using navigation_symbols_test::definitionLine;

TEST(DefinitionProviderTest, MacroReferencesGoToTheFirstDefinition) {
  const std::string text =
      "@Card\n  Text \"a\"\n@Card\n  Text \"b\"\nColumn\n  $Card\n";
  const std::int64_t usage = static_cast<std::int64_t>(text.find("$Card"));
  // "$Card" has five characters, so the offsets from the "$" to the "d" all answer.
  for (std::int64_t offset = usage; offset < usage + 5; ++offset) {
    EXPECT_EQ(definitionLine(text, offset), 0) << "offset " << offset;
  }
  // Just behind the word is no longer on it.
  EXPECT_EQ(definitionLine(text, usage + 5), std::nullopt);
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.size())), std::nullopt);
}

TEST(DefinitionProviderTest, VariablesGoToTheNearestElementDeclaringThem) {
  const std::string text = "Column @count: 0\n  Row @count: 1\n    Text $count\n  Text $count\n";
  // Adding 2 puts the cursor inside the name, past the "$" and the first letter.
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.find("$count") + 2)), 1);
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.rfind("$count") + 2)), 0);
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.find("Row"))), std::nullopt);
}

// Offset 1 is within "@Card" itself, so the definition answers with its own line. A name starting
// with a digit, a "$" followed by a space and a word without "$" give nothing.
TEST(DefinitionProviderTest, DefinitionLinesAnswerThemselvesAndOddTokensGiveNothing) {
  const std::string text = "@Card\n  Text \"a\"\nText $1 $ plain\n";
  EXPECT_EQ(definitionLine(text, 1), 0);
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.find("$1"))), std::nullopt);
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.find("$ "))), std::nullopt);
  EXPECT_EQ(definitionLine(text, static_cast<std::int64_t>(text.find("plain"))), std::nullopt);
}

// Start columns decide the parent. The second Row, at column 2, closes both Text at 4 and the
// first Row at 2 and becomes another child of Column, while the import at column 0 becomes a root.
// Each range covers the symbol's own line only: Column ends at column 6 despite its children.
TEST(DocumentSymbolsProviderTest, NestsByStartColumns) {
  const std::string text = "Column\n  Row\n    Text \"a\"\n  Row\nimport a.tovik\n";
  EXPECT_EQ(navigation_symbols_test::outlineJson(text),
            R"([{"name":"Column","kind":"element","range":{"start":{"line":0,"column":0},"end":{"line":0,"column":6}},)"
            R"("children":[{"name":"Row","kind":"element","range":{"start":{"line":1,"column":2},"end":{"line":1,"column":5}},)"
            R"("children":[{"name":"Text","kind":"element","range":{"start":{"line":2,"column":4},"end":{"line":2,"column":12}}}]},)"
            R"({"name":"Row","kind":"element","range":{"start":{"line":3,"column":2},"end":{"line":3,"column":5}}}]},)"
            R"({"name":"import","kind":"import_","range":{"start":{"line":4,"column":0},"end":{"line":4,"column":14}}}])");
}

TEST(DocumentSymbolsProviderTest, MacrosAndChainsAndEmptyDocuments) {
  const auto symbols = DocumentSymbolsProvider().getSymbols(AnalyzingParser::parse("@Card\n  Text \"a\"\n"));
  // The Text in the macro's body is not a root symbol of its own, and the macro's name keeps its
  // "@".
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].kind, DocumentSymbolKind::macro);
  EXPECT_EQ(symbols[0].name, "@Card");
  EXPECT_EQ(navigation_symbols_test::outlineJson(""), "[]");
}

}  // namespace
}  // namespace tovik::analysis
