/*
 * Checks that the index tells, for a line number, which findings of an analysis cover that line.
 * The findings of a parsed snippet are replaced with made-up ones, so only their line ranges and
 * their order matter.
 */
#include "editor/widgets/code_editor/view/diagnostic_line_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/parser/analyzing_parser.h"

namespace tovik::editor {
namespace {

analysis::Diagnostic finding(const std::string& message, int firstLine, int lastLine) {
  analysis::Diagnostic diagnostic;
  diagnostic.message = message;
  diagnostic.range.start.line = firstLine;
  diagnostic.range.end.line = lastLine;
  return diagnostic;
}

TEST(DiagnosticLineIndexTest, ALineGetsTheFindingsThatHoldItInTheAnalysissOrder) {
  auto result = std::make_shared<analysis::AnalysisResult>(analysis::AnalyzingParser::parse("Column\n"));
  result->diagnostics = {finding("b", 2, 2), finding("spans", 1, 3), finding("b again", 2, 2),
                         finding("reversed", 3, 1), finding("a", 0, 0)};
  const DiagnosticLineIndex index(result);
  const auto messages = [&](int line) {
    std::vector<std::string> found;
    for (const analysis::Diagnostic* diagnostic : index.onLine(line)) found.push_back(diagnostic->message.str());
    return found;
  };
  const struct {
    int line;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {"a"}},
      {1, {"spans"}},
      {2, {"b", "spans", "b again"}},
      {3, {"spans"}},
      {4, {}},
      {-1, {}},
  };
  for (const auto& each : cases) EXPECT_EQ(messages(each.line), each.expected) << "line " << each.line;
}

TEST(DiagnosticLineIndexTest, NoAnalysisHasNoFindings) {
  EXPECT_TRUE(DiagnosticLineIndex(nullptr).onLine(0).empty());
}

}  // namespace
}  // namespace tovik::editor
