// Completion over the lines a cursor depends on: the same items as over the whole document,
// and the whole document wherever those lines cannot be told from the text alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/completion/completion_provider.h"
#include "analysis/completion/completion_scope.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"

namespace tovik::analysis {
namespace completion_scope_test {

std::shared_ptr<const BuilderRegistry> scopeVocabulary() {
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/completion_vocabulary.tovik")));
  return registry;
}

std::vector<std::string> scopeLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

struct ScopedDocument {
  std::string text;
  std::size_t line = 0;
  std::size_t column = 0;
  std::int64_t offset = 0;
};

// The document with its cursor "|" taken out, and where the cursor stood.
ScopedDocument scopeCursor(std::string text) {
  ScopedDocument doc;
  const std::size_t cursor = text.find('|');
  text.erase(cursor, 1);
  const std::size_t lineStart = text.rfind('\n', cursor == 0 ? 0 : cursor - 1);
  doc.line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cursor), '\n'));
  doc.column = cursor - (lineStart == std::string::npos || cursor == 0 ? 0 : lineStart + 1);
  doc.offset = static_cast<std::int64_t>(cursor);
  doc.text = std::move(text);
  return doc;
}

std::optional<CompletionScope> scopeOf(const ScopedDocument& doc) {
  const std::vector<std::string> lines = scopeLines(doc.text);
  return completionScopeAt([&lines](std::size_t i) -> std::string_view { return lines[i]; }, lines.size(), doc.line,
                           doc.column);
}

std::vector<CompletionItem> scopeComplete(const std::string& text, std::int64_t offset) {
  const AnalysisResult result = TovikDocumentAnalyzer({scopeVocabulary(), {}}).analyze(text);
  return CompletionProvider(scopeVocabulary()).complete(result, text, offset);
}

TEST(CompletionScope, GivesTheItemsOfTheWholeDocument) {
  // Unrelated blocks around each case, so the scope has lines to leave out.
  const std::string before = "Row spacing: 1\n  Card title: \"p\"\n    Row\n\n// a note\nAside\n";
  const std::string after = "\nCard title: \"after\"\n  Row align: end\nRow\n";
  // Each case with whether it has items at all, so an empty answer on both sides cannot pass for one.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Ca|", true},
      {"Row |", true},
      {"Row align: ce|", true},
      {"Card\n  #decoration color: \"#fff\" |", true},
      {"Card\n  #decoration shape: c|", true},
      {"Aside\n  #border dashed |", true},
      {"Row\n  |", true},
      {"Row spacing: 4\n  Card title: \"a\"\n  Card |\n    Row\n  Row", true},
      {"Row\n  Row spacing: 2\n    Card t|\n  Card", true},
      {"Row\n  align: end\n  Card\n  |", true},
      {"Row spacing: {1} ma|", false},
  };
  for (const auto& [part, hasItems] : cases) {
    SCOPED_TRACE(part);
    const ScopedDocument doc = scopeCursor(before + part + after);
    const std::optional<CompletionScope> scope = scopeOf(doc);
    ASSERT_TRUE(scope);
    EXPECT_LT(scopeLines(scope->text).size(), scopeLines(doc.text).size());
    const std::vector<CompletionItem> whole = scopeComplete(doc.text, doc.offset);
    EXPECT_EQ(whole.empty(), !hasItems);
    EXPECT_EQ(scopeComplete(scope->text, scope->offset), whole);
  }
}

TEST(CompletionScope, KeepsTheParentsTheNestedLinesAndTheSiblingsInOrder) {
  const ScopedDocument doc = scopeCursor(
      "Row\n"
      "  Card\n"
      "    Row\n"
      "Aside\n"
      "  Row spacing: 2\n"
      "    Card title: \"x\"\n"
      "      Row\n"
      "    Card |\n"
      "      Row align: end\n"
      "        Card\n"
      "\n"
      "      Card\n"
      "    Row\n"
      "  Card\n"
      "Row");
  const std::optional<CompletionScope> scope = scopeOf(doc);
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->text,
            "Aside\n"
            "  Row spacing: 2\n"
            "    Card title: \"x\"\n"
            "    Card \n"
            "      Row align: end\n"
            "        Card\n"
            "      Card\n"
            "    Row");
  EXPECT_EQ(scope->offset, static_cast<std::int64_t>(scope->text.find("Card \n") + 5));
}

TEST(CompletionScope, KeepsOnlyTheNearSiblingsOfALongParent) {
  // Thousands of children under one parent, the cursor among them, in the middle and near the end.
  std::string siblings;
  for (int i = 0; i < 3000; ++i) siblings += "  Card title: \"" + std::to_string(i) + "\"\n";
  for (const std::string& part : {siblings + "  Card t|\n" + siblings, siblings + "  Ca|\n  Row"}) {
    const ScopedDocument doc = scopeCursor("Row spacing: 4\n  align: end\n" + part);
    const std::optional<CompletionScope> scope = scopeOf(doc);
    ASSERT_TRUE(scope);
    const std::vector<std::string> lines = scopeLines(scope->text);
    EXPECT_LE(lines.size(), 2 + kCompletionScopeLeadingLines + 2 * kCompletionScopeNearLines);
    // The parent and its parameter line stay, whatever stands between them and the cursor.
    EXPECT_EQ(lines.at(0), "Row spacing: 4");
    EXPECT_EQ(lines.at(1), "  align: end");
    const std::vector<CompletionItem> whole = scopeComplete(doc.text, doc.offset);
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(scopeComplete(scope->text, scope->offset), whole);
  }
}

TEST(CompletionScope, KeepsOnlyTheFirstNestedLinesOfALongElement) {
  // The element at the cursor wraps thousands of lines: its parameter line and first children
  // stay, the rest cost nothing.
  std::string children;
  for (int i = 0; i < 3000; ++i) children += "  Card title: \"" + std::to_string(i) + "\"\n    Row\n";
  for (const std::string head : {"Row spacing: 4 |\n", "Ro|w spacing: 4\n", "Aside\n  Row spacing: 4 |\n"}) {
    SCOPED_TRACE(head);
    const bool nested = head[0] == 'A';
    std::string body = children;
    if (nested) {
      body.clear();
      for (int i = 0; i < 3000; ++i) body += "    Card title: \"" + std::to_string(i) + "\"\n      Row\n";
    }
    const ScopedDocument doc = scopeCursor(head + std::string(nested ? "    align: end\n" : "  align: end\n") + body);
    const std::optional<CompletionScope> scope = scopeOf(doc);
    ASSERT_TRUE(scope);
    const std::vector<std::string> lines = scopeLines(scope->text);
    EXPECT_LE(lines.size(), 2 + kCompletionScopeNestedLines);
    const std::vector<CompletionItem> whole = scopeComplete(doc.text, doc.offset);
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(scopeComplete(scope->text, scope->offset), whole);
  }
}

TEST(CompletionScope, KeptParentsOfTheLineSpareTheReadOfEveryLineAboveIt) {
  // The cursor's parent's parent heads thousands of deeper lines above the cursor.
  std::string screens;
  for (int i = 0; i < 3000; ++i) screens += "  Row\n    Card title: \"" + std::to_string(i) + "\"\n";
  const ScopedDocument doc = scopeCursor("Aside\n" + screens + "  Row\n    Card t|\n  Row\n");
  const std::vector<std::string> lines = scopeLines(doc.text);
  std::size_t reads = 0;
  const CompletionScopeLine counted = [&lines, &reads](std::size_t i) -> std::string_view {
    ++reads;
    return lines[i];
  };
  CompletionScopeParents parents;
  const std::optional<CompletionScope> first = completionScopeAt(counted, lines.size(), doc.line, doc.column, &parents);
  ASSERT_TRUE(first);
  EXPECT_GT(reads, lines.size() - 10) << "the first one reads every line up to the document's top";
  EXPECT_EQ(parents.lines, (std::vector<std::size_t>{doc.line - 1, 0}));
  EXPECT_EQ(parents.readFrom, 0u);
  reads = 0;
  const std::optional<CompletionScope> again = completionScopeAt(counted, lines.size(), doc.line, doc.column, &parents);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, first->text);
  EXPECT_LT(reads, 2 * kCompletionScopeNearLines + kCompletionScopeLeadingLines + 10);
  // Another line or another depth finds its own.
  CompletionScopeParents other = parents;
  other.line = doc.line - 1;
  EXPECT_TRUE(completionScopeAt(counted, lines.size(), doc.line, doc.column, &other));
  EXPECT_EQ(other.line, doc.line);
  other.depth = 1;
  EXPECT_TRUE(completionScopeAt(counted, lines.size(), doc.line, doc.column, &other));
  EXPECT_EQ(other.depth, 2);
  // A line between that leaves the whole document to the completion is kept as found.
  const ScopedDocument hat = scopeCursor("Aside\n  Row ^ Card\n" + screens + "  Row\n    Card t|\n");
  const std::vector<std::string> hatLines = scopeLines(hat.text);
  CompletionScopeParents none;
  const CompletionScopeLine hatLine = [&hatLines](std::size_t i) -> std::string_view { return hatLines[i]; };
  EXPECT_FALSE(completionScopeAt(hatLine, hatLines.size(), hat.line, hat.column, &none));
  EXPECT_FALSE(none.lines);
  EXPECT_EQ(none.readFrom, 1u);
  EXPECT_FALSE(completionScopeAt(hatLine, hatLines.size(), hat.line, hat.column, &none));
}

TEST(CompletionScope, LeavesReferencesAndUncountedNestingToTheWholeDocument) {
  const std::vector<std::string> cases = {
      "Row spacing: 4\n  Card title: $sp|",
      "@Header\n  Row\nRow\n  Card title: $|",
      "Row\n  Card title: $H|",
      "Row ^ Card\n  Ca|",
      "Row\n2Card\n  Ca|",
      "Row\n  / Card\n  Ca|",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(scopeOf(scopeCursor(text)));
  }
}

}  // namespace completion_scope_test
}  // namespace tovik::analysis
