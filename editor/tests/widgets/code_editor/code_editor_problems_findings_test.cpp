// The problems hub's issues of the shown document are its analysis's findings, read in place; they
// stay as they are once another document is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/parser/analysis_result.h"
#include "editor/tests/widgets/code_editor/hosted_code_editor_fixture.h"

namespace tovik::editor {
namespace code_editor_problems_findings_test {

struct ProblemsFindingsFixture : HostedCodeEditorFixture {
  std::shared_ptr<EditorDocument> open(const std::string& name, const std::string& text) {
    const std::shared_ptr<EditorDocument> document = load(name, text);
    // The analysis runs on a worker thread: waited for, in bounded steps.
    for (int step = 0; step < 500 && !document->analysisResult(); ++step) advance(300);
    return document;
  }
  void show() { showEditor(); }
};

std::vector<analysis::TovikIssue> issuesOf(const EditorDocument& document, const std::string& key) {
  std::vector<analysis::TovikIssue> issues;
  if (const auto result = document.analysisResult())
    for (const analysis::Diagnostic& finding : result->diagnostics)
      if (auto issue = analysis::TovikIssue::fromDiagnostic(finding, key))
        issues.push_back(std::move(*issue));
  std::stable_sort(issues.begin(), issues.end(),
                   [](const analysis::TovikIssue& a, const analysis::TovikIssue& b) {
                     if (a.severity != b.severity) return a.severity < b.severity;
                     return a.range.start.line < b.range.start.line;
                   });
  return issues;
}

TEST_F(ProblemsFindingsFixture, TheShownDocumentsIssuesAreItsFindingsAndStayOnceAnotherIsShown) {
  show();
  const std::shared_ptr<EditorDocument> first =
      open("a.tovik", "Column\n  Text {count}\n  Text \"Hi ${name}\"\n  Text {total}\n");
  const std::vector<analysis::TovikIssue> expected = issuesOf(*first, "a.tovik");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(hub.forFile("a.tovik"), expected);

  const std::shared_ptr<EditorDocument> second = open("b.tovik", "Text {count}\n");
  ASSERT_NE(second, first);
  EXPECT_EQ(hub.forFile("a.tovik"), expected);
  EXPECT_EQ(hub.forFile("b.tovik"), issuesOf(*second, "b.tovik"));
  EXPECT_FALSE(hub.forFile("b.tovik").empty());
}

}  // namespace code_editor_problems_findings_test
}  // namespace tovik::editor
