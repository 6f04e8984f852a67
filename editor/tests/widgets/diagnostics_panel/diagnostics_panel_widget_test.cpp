/*
 * Tests the problems panel in two halves: plain functions that filter, count, group and phrase a
 * list of issues, and the widget that shows them. Issues are filtered by severity for the list and
 * its badges, grouped by file, and flattened into rows of headings and issues. One test covers the
 * busy flag that keeps two actions from running at once. The last hosts the widget and taps it, so
 * it also shows that the rows on screen follow the group order.
 */
#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/diagnostics_panel/ignore_reason_dialog.h"
#include "editor/widgets/diagnostics_panel/problems_filter.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"

namespace tovik::editor {
namespace diagnostics_panel_widget_test {

using analysis::DiagnosticSeverity;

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
  // No Russian message was given, so the row falls back to the default one.
  EXPECT_EQ(problemRowText(issues[1], "ru"), "tovik/main.tovik:10 Unused variable");
}

TEST(ProblemsFilter, BadgesDimAndHideAndFixAllCountsTheUnfilteredList) {
  using Badges = std::vector<ProblemsBadge>;
  // A badge is severity, count, active and dimmed, in that order. An empty list still gives three,
  // and one with count 0 and no active filter is not visible.
  EXPECT_EQ(problemsBadges({}, std::nullopt),
            (Badges{{DiagnosticSeverity::error, 0, false, false}, {DiagnosticSeverity::warning, 0, false, false},
                    {DiagnosticSeverity::info, 0, false, false}}));
  EXPECT_FALSE(problemsBadges({}, std::nullopt)[0].visible());
  std::vector<analysis::TovikIssue> issues = sampleProblems();
  issues.push_back(problemAt("a.tovik", 4, DiagnosticSeverity::hint, "Braces"));
  issues.back().code = analysis::DiagnosticCode::redundantBraces;  // fixable
  issues[0].code = analysis::DiagnosticCode::dollarSubscript;       // fixable
  // The warning filter with no warning left: the warning badge stays, active with 0; the others dim.
  std::vector<analysis::TovikIssue> noWarnings{issues[0], issues[2], issues[3]};
  const Badges badges = problemsBadges(noWarnings, DiagnosticSeverity::warning);
  EXPECT_EQ(badges[1], (ProblemsBadge{DiagnosticSeverity::warning, 0, true, false}));
  EXPECT_TRUE(badges[1].visible());
  EXPECT_TRUE(badges[0].dimmed);
  EXPECT_TRUE(badges[2].dimmed);
  EXPECT_TRUE(problemsShown(noWarnings, DiagnosticSeverity::warning).empty());
  // Info also takes hints, for the list and for the third badge.
  EXPECT_EQ(problemsShown(issues, DiagnosticSeverity::info).size(), 1u);
  EXPECT_EQ(problemsBadges(issues, std::nullopt)[2].count, 1);
  // Counts by diagnostic code over the list as given, with no filter: the hint and the first error
  // carry fixable codes, the other two issues do not.
  EXPECT_EQ(problemsFixableCount(issues), 2);
  EXPECT_TRUE(problemIsFixable(issues[0]));
  EXPECT_FALSE(problemIsFixable(issues[1]));
  // Choosing the active severity again clears the filter; choosing one while none is active sets
  // it.
  EXPECT_EQ(problemsToggled(DiagnosticSeverity::error, DiagnosticSeverity::error), std::nullopt);
  EXPECT_EQ(problemsToggled(std::nullopt, DiagnosticSeverity::warning), DiagnosticSeverity::warning);
  // Groups by path in code-unit order, issues in their order.
  std::vector<std::string> groups;
  for (const ProblemsGroup& group : problemsGroups(issues)) groups.push_back(group.path + " " + std::to_string(group.issues.size()));
  EXPECT_EQ(groups, (std::vector<std::string>{"a.tovik 1", "tovik/about.tovik 1", "tovik/main.tovik 2"}));
  // The list's rows: each heading, then that file's issues.
  EXPECT_EQ(problemsListRows(problemsGroups(issues)),
            (std::vector<ProblemsListRow>{{0, std::nullopt}, {0, 0}, {1, std::nullopt}, {1, 0}, {2, std::nullopt},
                                          {2, 0}, {2, 1}}));
  EXPECT_EQ(problemLocationText(issues[0]), "Ln 3  [dollar_subscript]");
}

TEST(ProblemsFilter, OneBusyFlagRunsOneActionAtATimeAndClearsOnFailure) {
  base::EventLoop loop;
  // Shared, because the flag must live until the action's future is done, which can be long after
  // the call has returned.
  auto busy = std::make_shared<bool>(false);
  int started = 0;
  base::Promise<void> pending;
  auto action = [&] {
    ++started;
    return pending.future();
  };
  base::Future<void> first = runWhileIdle(busy, nullptr, action);
  // The first action is still pending, so this call returns a ready future without running the
  // action, and `started` stays 1.
  base::Future<void> second = runWhileIdle(busy, nullptr, action);
  EXPECT_TRUE(second.isReady());
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(*busy);
  pending.setValue();
  // Runs the continuations that wait on the loop before the flag is checked.
  loop.runUntilIdle();
  EXPECT_TRUE(first.isReady());
  EXPECT_FALSE(*busy);
  // A failed action must free the flag too, or no later action could start; the error still
  // reaches the caller through the future.
  base::Future<void> failing = runWhileIdle(busy, nullptr, [] {
    return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("fix failed")));
  });
  loop.runUntilIdle();
  EXPECT_FALSE(*busy);
  EXPECT_THROW(failing.get(), std::runtime_error);
  // A reason of blanks alone counts as none; another one is trimmed at both ends.
  EXPECT_EQ(ignoreReasonToSubmit("   "), std::nullopt);
  EXPECT_EQ(ignoreReasonToSubmit("  brand accent "), "brand accent");
}

TEST(DiagnosticsPanelWidget, ATapOnARowOpensThatIssue) {
  base::EventLoop loop;
  quillon::HeadlessHost host({600, 200});
  auto panel = std::make_shared<DiagnosticsPanelWidget>(sampleProblems());
  std::vector<std::string> opened;
  int closed = 0;
  panel->onOpen = [&](const analysis::TovikIssue& issue) { opened.push_back(problemRowText(issue, "en")); };
  panel->onClose = [&] { ++closed; };
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
  host.pump();
  // The groups come by path: "tovik/about.tovik" first, its one issue right under its header.
  host.tap({300, DiagnosticsPanelWidget::kHeaderHeight + 30});
  host.pump();
  EXPECT_EQ(opened, std::vector<std::string>{"tovik/about.tovik:1 Missing value"});
  // Near the right end of the 600-wide header, halfway down, where the close button is.
  host.tap({590, DiagnosticsPanelWidget::kHeaderHeight / 2});
  host.pump();
  EXPECT_EQ(closed, 1);
}

}  // namespace diagnostics_panel_widget_test
}  // namespace tovik::editor
