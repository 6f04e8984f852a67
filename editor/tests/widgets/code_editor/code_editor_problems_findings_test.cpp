// The problems hub's issues of the shown document are its analysis's findings, read in place; they
// stay as they are once another document is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/parser/analysis_result.h"
#include "editor/tests/widgets/code_editor/hosted_code_editor_fixture.h"
#include "editor/widgets/code_editor/view/editor_line.h"
#include "quillon/views/element.h"

namespace tovik::editor {
namespace code_editor_problems_findings_test {

// Documents are loaded through the hosted editor, so the hub under test is the one the editor
// itself feeds.
struct ProblemsFindingsFixture : HostedCodeEditorFixture {
  // Returns once analysisResult() is set or 500 steps have passed. A document whose analysis never
  // arrives comes back without a result, and issuesOf() then yields an empty list.
  std::shared_ptr<EditorDocument> open(const std::string& name, const std::string& text) {
    const std::shared_ptr<EditorDocument> document = load(name, text);
    // The analysis runs on a worker thread: waited for, in bounded steps.
    for (int step = 0; step < 500 && !document->analysisResult(); ++step) advance(300);
    return document;
  }
  void show() { showEditor(); }
};

// Builds the expected list straight from the document's diagnostics, without asking the hub.
// Findings that fromDiagnostic() gives no issue for are left out, and a document without a result
// gives an empty list.
std::vector<analysis::TovikIssue> issuesOf(const EditorDocument& document, const std::string& key) {
  std::vector<analysis::TovikIssue> issues;
  if (const auto result = document.analysisResult())
    for (const analysis::Diagnostic& finding : result->diagnostics)
      if (auto issue = analysis::TovikIssue::fromDiagnostic(finding, key))
        issues.push_back(std::move(*issue));
  // The hub's list is compared element by element, so order counts: severity first, then start
  // line. The stable sort keeps findings that tie on both in the order the analysis reported them.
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
  // Two empty lists would compare equal and prove nothing, so the text has to yield at least one
  // issue.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(hub.forFile("a.tovik"), expected);

  const std::shared_ptr<EditorDocument> second = open("b.tovik", "Text {count}\n");
  ASSERT_NE(second, first);
  // `expected` was taken by value before the second document was opened, so this compares against
  // the issues as they were then.
  EXPECT_EQ(hub.forFile("a.tovik"), expected);
  EXPECT_EQ(hub.forFile("b.tovik"), issuesOf(*second, "b.tovik"));
  EXPECT_FALSE(hub.forFile("b.tovik").empty());
}

// The rows' issues of other origins (the running preview's) are read from the hub once per change
// of it, and a change shows at once.
TEST_F(ProblemsFindingsFixture, TheRowsShowTheHubsOtherIssuesOfTheFileAsTheHubChanges) {
  show();
  open("a.tovik", "Column\n  Text \"a\"\n  Text \"b\"\n");
  // Collects the messages from the inputs of the built EditorLine rows, so it sees what the view
  // was given and not what the hub holds. Line indexes count from zero.
  const auto rowMessages = [this](int line) {
    std::vector<std::string> messages;
    // A std::function, because the walk has to pass itself on to visitChildren().
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (const auto* row = dynamic_cast<const EditorLine*>(&element.view()); row && row->inputs.lineIndex == line)
        for (const analysis::Diagnostic& diagnostic : row->inputs.diagnostics) messages.push_back(diagnostic.message);
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return messages;
  };
  const auto runtimeOn = [](int line, const char* message) {
    analysis::TovikIssue issue;
    issue.key = "a.tovik";
    issue.origin = analysis::IssueOrigin::runtime;
    issue.range.start.line = line;
    issue.range.start.column = 2;
    issue.range.end.line = line;
    issue.range.end.column = 6;
    issue.message = message;
    return issue;
  };
  hub.publish(analysis::IssueOrigin::runtime, "a.tovik", {runtimeOn(1, "first")});
  settle();
  EXPECT_EQ(rowMessages(1), std::vector<std::string>{"first"});
  // Publishing again for the same origin and file replaces the earlier list, so "first" has to
  // leave row 1.
  hub.publish(analysis::IssueOrigin::runtime, "a.tovik", {runtimeOn(2, "second")});
  settle();
  EXPECT_TRUE(rowMessages(1).empty());
  EXPECT_EQ(rowMessages(2), std::vector<std::string>{"second"});
  // A letter rebuilds the rows from what was read.
  view->activeFile()->document->setCursor({2, 0});
  view->activeFile()->document->insertAtCursor(" ");
  settle();
  EXPECT_EQ(rowMessages(2), std::vector<std::string>{"second"});
  hub.clearOrigin(analysis::IssueOrigin::runtime);
  settle();
  EXPECT_TRUE(rowMessages(2).empty());
}

}  // namespace code_editor_problems_findings_test
}  // namespace tovik::editor
