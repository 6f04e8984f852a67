/*
 * Checks the counting, filtering and row texts of a problem list, then taps the panel that shows
 * it in a headless window. Both tests use the same three sample issues, whose order decides which
 * row a tap hits. The panel reports a tap through its callbacks, which the test sets before the
 * first frame.
 */
#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/widgets/diagnostics_panel/problems_filter.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"

namespace tovik::editor {
namespace diagnostics_panel_widget_test {

using analysis::DiagnosticSeverity;

// Lines are given counted from zero; without a Russian text, messageRu stays unset.
analysis::TovikIssue problemAt(std::string key, std::int64_t line, DiagnosticSeverity severity,
                               std::string message, std::optional<std::string> russian = std::nullopt) {
  analysis::TovikIssue issue;
  issue.key = std::move(key);
  issue.range.start.line = line;
  issue.severity = severity;
  issue.message = std::move(message);
  issue.messageRu = std::move(russian);
  return issue;
}

std::vector<analysis::TovikIssue> sampleProblems() {
  return {problemAt("tovik/main.tovik", 2, DiagnosticSeverity::error, "Unknown element Txt",
                    "Неизвестный элемент Txt"),
          problemAt("tovik/main.tovik", 9, DiagnosticSeverity::warning, "Unused variable"),
          problemAt("tovik/about.tovik", 0, DiagnosticSeverity::error, "Missing value")};
}

TEST(ProblemsFilter, CountsRowsAndLanguageFollowTheFilterAndTheLocale) {
  const std::vector<analysis::TovikIssue> issues = sampleProblems();
  EXPECT_EQ(problemsCount(issues, std::nullopt), 3);
  EXPECT_EQ(problemsCount(issues, DiagnosticSeverity::error), 2);
  EXPECT_EQ(problemsCount(issues, DiagnosticSeverity::info), 0);
  ASSERT_EQ(problemsShown(issues, DiagnosticSeverity::warning).size(), 1u);
  EXPECT_EQ(problemRowText(issues[0], "en"), "tovik/main.tovik:3 Unknown element Txt");
  EXPECT_EQ(problemRowText(issues[0], "ru"), "tovik/main.tovik:3 Неизвестный элемент Txt");
  // This issue has no Russian text, so its row falls back to the plain message.
  EXPECT_EQ(problemRowText(issues[1], "ru"), "tovik/main.tovik:10 Unused variable");
}

TEST(DiagnosticsPanelWidget, ATapOnARowOpensThatIssue) {
  base::EventLoop loop;
  quillon::HeadlessHost host({600, 200});
  auto panel = std::make_shared<DiagnosticsPanelWidget>(sampleProblems());
  std::vector<std::string> opened;
  int closed = 0;
  panel->onOpenIssue = [&](const analysis::TovikIssue& issue) {
    opened.push_back(problemRowText(issue, "en"));
  };
  panel->onClose = [&] { ++closed; };
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
  host.pump();
  const double top = DiagnosticsPanelWidget::kHeaderHeight;
  // Rows start below the header, and 2.5 row heights down is the middle of the third row, the
  // issue in about.tovik.
  host.tap({200, top + DiagnosticsPanelWidget::kRowHeight * 2.5});
  host.pump();
  EXPECT_EQ(opened, std::vector<std::string>{"tovik/about.tovik:1 Missing value"});
  // x is 580 in a window 600 wide, at half the header's height, which is where the close button
  // must be.
  host.tap({590 - 10, top / 2});
  host.pump();
  EXPECT_EQ(closed, 1);
}

}  // namespace diagnostics_panel_widget_test
}  // namespace tovik::editor
