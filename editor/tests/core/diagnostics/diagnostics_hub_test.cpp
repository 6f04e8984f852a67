/*
 * Publishes issue lists to a DiagnosticsHub per origin and file and compares the merged result
 * with expected text rows. Inputs come from hubIssue and results go through hubSummary, so one
 * string shows position, severity, code and winning origin. Listener counters show which calls
 * count as a change, and source callbacks feed the hub the text whose ignore directives hide
 * issues. A long pseudo-random run checks the hub against hubOracle, which rebuilds the order from
 * nothing each time. The last test covers the capped list that agentDiagnosticLines produces.
 */
#include "editor/core/diagnostics/diagnostics_hub.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "analysis/diagnostics/diagnostic_code.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"

namespace tovik::editor {
namespace diagnostics_hub_test {

using analysis::DiagnosticCode;
using analysis::DiagnosticSeverity;
using analysis::IssueOrigin;
using analysis::TovikIssue;

TovikIssue hubIssue(const std::string& key, std::int64_t line, DiagnosticCode code, IssueOrigin origin,
                    DiagnosticSeverity severity = DiagnosticSeverity::error, std::string message = "m") {
  TovikIssue issue;
  issue.key = key;
  issue.range.start.line = line;
  issue.range.end.line = line;
  issue.code = code;
  issue.origin = origin;
  issue.severity = severity;
  issue.message = std::move(message);
  return issue;
}

// The origin is added by hand because the rows of toString() do not carry it, and without it a
// test could not tell which copy of a duplicate survived.
std::vector<std::string> hubSummary(const std::vector<TovikIssue>& issues) {
  std::vector<std::string> out;
  for (const TovikIssue& issue : issues)
    out.push_back(issue.toString() + " " + issueOriginName(issue.origin));
  return out;
}

TEST(DiagnosticsHub, KeepsTheHighestOriginOfADuplicateAndSortsBySeverityKeyAndLine) {
  DiagnosticsHub hub;
  int notified = 0;
  auto listener = hub.addListener([&] { ++notified; });
  hub.publish(IssueOrigin::runtime, "b.tovik",
              {hubIssue("b.tovik", 3, DiagnosticCode::unknownElement, IssueOrigin::runtime),
               hubIssue("b.tovik", 1, DiagnosticCode::unknownVariable, IssueOrigin::runtime,
                        DiagnosticSeverity::warning)});
  hub.publish(IssueOrigin::analyzer, "b.tovik",
              {hubIssue("b.tovik", 3, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  hub.publish(IssueOrigin::analyzer, "a.tovik",
              {hubIssue("a.tovik", 9, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  // Each of the three publishes changed what the hub stores, so each notified once.
  EXPECT_EQ(notified, 3);
  // Severity decides before key and line: the warning on row 2 of b.tovik comes after the error on
  // row 4, and a.tovik precedes b.tovik only among the errors.
  EXPECT_EQ(hubSummary(hub.all()),
            (std::vector<std::string>{"a.tovik:10:0 error [unknown_element] analyzer",
                                      "b.tovik:4:0 error [unknown_element] analyzer",
                                      "b.tovik:2:0 warning [unknown_variable] runtime"}));
  // Two rather than three, since the hidden runtime duplicate is left out of the per-file view as
  // well.
  EXPECT_EQ(hub.forFile("b.tovik").size(), 2u);
  EXPECT_TRUE(hub.forFile("none").empty());
  EXPECT_EQ(hub.errorCount(), 2);
  EXPECT_EQ(hub.warningCount(), 1);
}

TEST(DiagnosticsHub, KeepsDuplicatesOfOneOriginAndTiesInPrecedenceOrder) {
  DiagnosticsHub hub;
  // The unknown element will be hidden once the analyzer reports it on the same line; the overflow
  // has no counterpart and must survive.
  hub.publish(IssueOrigin::screen, "a.tovik",
              {hubIssue("a.tovik", 2, DiagnosticCode::overflow, IssueOrigin::screen),
               hubIssue("a.tovik", 2, DiagnosticCode::unknownElement, IssueOrigin::screen)});
  // Published after the screen issues yet expected before them: a tie on severity, key and line is
  // settled by origin, not by the time of publishing.
  hub.publish(IssueOrigin::runtime, "a.tovik",
              {hubIssue("a.tovik", 2, DiagnosticCode::contrast, IssueOrigin::runtime)});
  // Two equal issues of one origin are both kept, because only a stronger origin hides an issue,
  // never a sibling from the same list.
  hub.publish(IssueOrigin::analyzer, "a.tovik",
              {hubIssue("a.tovik", 2, DiagnosticCode::unknownElement, IssueOrigin::analyzer),
               hubIssue("a.tovik", 2, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  // Keys sort as text: an upper-case letter before a lower-case one, a prefix before its longer key.
  hub.publish(IssueOrigin::analyzer, "a.tovik/x",
              {hubIssue("a.tovik/x", 0, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  hub.publish(IssueOrigin::analyzer, "B.tovik",
              {hubIssue("B.tovik", 7, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  // Seven issues went in and six come out; the one missing is the screen's unknown element. All
  // are errors, so the key, then the line, then the origin decide the order.
  EXPECT_EQ(
      hubSummary(hub.all()),
      (std::vector<std::string>{
          "B.tovik:8:0 error [unknown_element] analyzer", "a.tovik:3:0 error [unknown_element] analyzer",
          "a.tovik:3:0 error [unknown_element] analyzer", "a.tovik:3:0 error [contrast] runtime",
          "a.tovik:3:0 error [overflow] screen", "a.tovik/x:1:0 error [unknown_element] analyzer"}));
}

TEST(DiagnosticsHub, NotifiesOnlyOnARealChange) {
  DiagnosticsHub hub;
  int notified = 0;
  auto listener = hub.addListener([&] { ++notified; });
  // An empty list for a file that has nothing stored leaves the hub as it was, so listeners stay
  // quiet.
  hub.publish(IssueOrigin::analyzer, "a", {});
  EXPECT_EQ(notified, 0);
  const auto issue = hubIssue("a", 1, DiagnosticCode::unknownElement, IssueOrigin::analyzer);
  hub.publish(IssueOrigin::analyzer, "a", {issue});
  // The list equals the stored one, so this second publish must not notify.
  hub.publish(IssueOrigin::analyzer, "a", {issue});
  EXPECT_EQ(notified, 1);
  // The second argument names the files to keep. The only stored file is "a", so nothing is
  // removed and the count stays at 1.
  hub.clearOrigin(IssueOrigin::analyzer, {"a"});
  EXPECT_EQ(notified, 1);
  hub.clearOrigin(IssueOrigin::analyzer);
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(hub.all().empty());
}

TEST(DiagnosticsHub, DropsSuppressedIssuesAndFollowsAnInsertedLine) {
  std::string source = "Row\nColumn\n";
  // The callback captures the string by reference, so assigning to source later changes what the
  // hub reads next.
  DiagnosticsHub hub([&](const std::string&) { return std::optional<std::string>(source); });
  hub.publish(IssueOrigin::analyzer, "a",
              {hubIssue("a", 1, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  ASSERT_EQ(hub.all().size(), 1u);
  // The directive takes index 1 and pushes Column from 1 to 2. A directive covers the line beneath
  // it.
  source = "Row\n// tovik:ignore unknown_element because\nColumn\n";
  hub.lineInserted("a", 1);
  EXPECT_TRUE(hub.all().empty());
}

// The kept directives of a shared text serve it while it is handed out again, and a new text
// (equal or not) is what its own directives say.
TEST(DiagnosticsHub, SharedSourceDirectivesFollowItsText) {
  auto source = std::make_shared<const std::string>("Row\n// tovik:ignore unknown_element because\nColumn\n");
  // Naming SharedSourceOf selects the constructor whose callback hands out shared text instead of
  // an optional string.
  DiagnosticsHub hub(DiagnosticsHub::SharedSourceOf([&](const std::string&) { return source; }));
  const auto publish = [&] {
    hub.publish(IssueOrigin::analyzer, "a", {hubIssue("a", 2, DiagnosticCode::unknownElement, IssueOrigin::analyzer)});
  };
  publish();
  EXPECT_TRUE(hub.all().empty());
  // The callback returns the same pointer as before, so this is the case where kept directives are
  // used again.
  publish();
  EXPECT_TRUE(hub.all().empty());
  // The published issue is identical, but the new text has no directive, so directives kept from
  // the old text would wrongly hide it.
  source = std::make_shared<const std::string>("Row\nColumn\nText\n");
  publish();
  EXPECT_EQ(hub.all().size(), 1u);
  // Equal in content to the first text but a separate object, so it must lead to the same outcome
  // as the first did.
  source = std::make_shared<const std::string>("Row\n// tovik:ignore unknown_element because\nColumn\n");
  publish();
  EXPECT_TRUE(hub.all().empty());
  // With no text there are no directives to apply, and the issue is shown instead of dropped.
  source = nullptr;
  publish();
  EXPECT_EQ(hub.all().size(), 1u);
}

// Each step reads the order and counts first, so a stale one kept from before the change shows.
TEST(DiagnosticsHub, OrderAndCountsFollowEachPublishReplaceAndClear) {
  std::string source = "Row\nColumn\nText\n";
  DiagnosticsHub hub([&](const std::string&) { return std::optional<std::string>(source); });
  const auto error = [](const std::string& key, std::int64_t line, IssueOrigin origin = IssueOrigin::analyzer) {
    return hubIssue(key, line, DiagnosticCode::unknownElement, origin);
  };
  const auto warning = [](const std::string& key, std::int64_t line) {
    return hubIssue(key, line, DiagnosticCode::unknownVariable, IssueOrigin::analyzer, DiagnosticSeverity::warning);
  };
  // One change and the full state expected after it: rows in order, then the error and warning
  // counts. The label only names the step in a failure message.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> lines;
    int errors;
    int warnings;
  };
  const std::vector<Step> steps = {
      {"publish", [&] { hub.publish(IssueOrigin::analyzer, "a", {error("a", 2), warning("a", 0)}); },
       {"a:3:0 error [unknown_element] analyzer", "a:1:0 warning [unknown_variable] analyzer"}, 1, 1},
      {"a duplicate from a lower origin",
       [&] { hub.publish(IssueOrigin::runtime, "a", {error("a", 2, IssueOrigin::runtime), error("a", 1, IssueOrigin::runtime)}); },
       {"a:2:0 error [unknown_element] runtime", "a:3:0 error [unknown_element] analyzer",
        "a:1:0 warning [unknown_variable] analyzer"}, 2, 1},
      {"replace", [&] { hub.publish(IssueOrigin::analyzer, "a", {warning("a", 1)}); },
       {"a:2:0 error [unknown_element] runtime", "a:3:0 error [unknown_element] runtime",
        "a:2:0 warning [unknown_variable] analyzer"}, 2, 1},
      {"inserted line", [&] { hub.lineInserted("a", 2); },
       {"a:2:0 error [unknown_element] runtime", "a:4:0 error [unknown_element] runtime",
        "a:2:0 warning [unknown_variable] analyzer"}, 2, 1},
      {"suppressed", [&] { source = "// tovik:ignore unknown_element because\nRow\n"; hub.reapplySuppressions(); },
       {"a:4:0 error [unknown_element] runtime", "a:2:0 warning [unknown_variable] analyzer"}, 1, 1},
      {"clear but one", [&] { hub.clearOrigin(IssueOrigin::runtime, {"b"}); },
       {"a:2:0 warning [unknown_variable] analyzer"}, 0, 1},
      {"clear", [&] { hub.clearOrigin(IssueOrigin::analyzer); }, {}, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (void)hub.ordered();
    (void)hub.errorCount();
    step.change();
    std::vector<std::string> ordered;
    // The pointer view and the list from all() are held to the same rows, so the two cannot drift
    // apart.
    for (const TovikIssue* issue : hub.ordered()) ordered.push_back(issue->toString() + " " + issueOriginName(issue->origin));
    EXPECT_EQ(ordered, step.lines);
    EXPECT_EQ(hubSummary(hub.all()), step.lines);
    EXPECT_EQ(hub.errorCount(), step.errors);
    EXPECT_EQ(hub.warningCount(), step.warnings);
  }
}

// The order worked out from scratch: per file, an issue whose (line, code) an earlier origin of
// that file holds is left out; the rest sorted by severity, key and line, ties in precedence
// order (origin, the order files were first stored, position).
std::vector<std::string> hubOracle(const std::map<IssueOrigin, std::vector<std::pair<std::string, std::vector<TovikIssue>>>>& stores) {
  // Strongest origin first. The loop depends on this order, since an origin can only be hidden by
  // those handled before it.
  const IssueOrigin precedence[] = {IssueOrigin::analyzer, IssueOrigin::runtime, IssueOrigin::screen,
                                    IssueOrigin::advisory, IssueOrigin::model};
  std::vector<TovikIssue> kept;
  std::set<std::tuple<std::string, std::int64_t, int>> seen;
  for (const IssueOrigin origin : precedence) {
    const auto it = stores.find(origin);
    if (it == stores.end()) continue;
    // Identities of the current origin are gathered apart and merged after its last issue. Adding
    // them to seen at once would drop the second of two equal issues from one origin, which the
    // hub keeps.
    std::set<std::tuple<std::string, std::int64_t, int>> mine;
    for (const auto& [key, issues] : it->second)
      for (const TovikIssue& issue : issues) {
        // Severity and message are not part of the identity: an analyzer warning hides a runtime
        // error on the same line with the same code.
        const auto identity = std::make_tuple(key, issue.range.start.line, static_cast<int>(issue.code));
        if (seen.count(identity) == 0) kept.push_back(issue);
        mine.insert(identity);
      }
    seen.insert(mine.begin(), mine.end());
  }
  // The sort must be stable, since the insertion order of kept is what settles ties by precedence.
  // Severities compare by enum value, with error lowest.
  std::stable_sort(kept.begin(), kept.end(), [](const TovikIssue& a, const TovikIssue& b) {
    return std::make_tuple(static_cast<int>(a.severity), a.key.str(), a.range.start.line) <
           std::make_tuple(static_cast<int>(b.severity), b.key.str(), b.range.start.line);
  });
  return hubSummary(kept);
}

// Publishes of single stores re-sort only what they replace: after each step the order is the
// one worked out from scratch.
TEST(DiagnosticsHub, OrderAfterEachPublishIsTheOrderWorkedOutFromScratch) {
  DiagnosticsHub hub;
  std::map<IssueOrigin, std::vector<std::pair<std::string, std::vector<TovikIssue>>>> stores;
  const IssueOrigin origins[] = {IssueOrigin::runtime, IssueOrigin::analyzer, IssueOrigin::advisory};
  const std::string keys[] = {"b.tovik", "a.tovik", "c.tovik"};
  const DiagnosticCode codes[] = {DiagnosticCode::unknownElement, DiagnosticCode::unknownVariable};
  const DiagnosticSeverity severities[] = {DiagnosticSeverity::error, DiagnosticSeverity::warning,
                                           DiagnosticSeverity::info};
  // A fixed seed repeats the same sequence on each run of a build, so the step number in a failure
  // can be reproduced.
  std::uint32_t seed = 7;
  const auto next = [&seed](std::uint32_t below) {
    // Unsigned arithmetic wraps by definition, which this generator relies on. The upper half is
    // used because the low bits of such a generator repeat in short cycles.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int step = 0; step < 60; ++step) {
    const IssueOrigin origin = origins[next(3)];
    const std::string& key = keys[next(3)];
    std::vector<TovikIssue> issues;
    // About one publish in four is empty, to exercise removal. The others hold 1 to 40 issues over
    // 12 lines and 2 codes, so a list longer than 24 is bound to contain duplicates.
    const std::uint32_t count = next(4) == 0 ? 0 : 1 + next(40);
    for (std::uint32_t i = 0; i < count; ++i)
      issues.push_back(hubIssue(key, next(12), codes[next(2)], origin, severities[next(3)], "m" + std::to_string(i)));
    hub.publish(origin, key, issues);
    auto& files = stores[origin];
    const auto at = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.first == key; });
    // The mirror follows the hub's rules: an empty list stores nothing for a new file and removes
    // a known one, while a non-empty list replaces the old one in place.
    if (at == files.end()) {
      if (!issues.empty()) files.emplace_back(key, issues);
    } else if (issues.empty()) {
      files.erase(at);
    } else {
      at->second = issues;
    }
    // Skipped steps do not read the hub, so up to three publishes pile up before the next
    // comparison.
    if (step % 3 != 0) continue;
    const std::vector<std::string> expected = hubOracle(stores);
    ASSERT_EQ(hubSummary(hub.all()), expected) << "step " << step;
    // Info rows belong to neither count. The spaces around the words make the search match the
    // severity column and not part of a code.
    ASSERT_EQ(static_cast<std::size_t>(hub.errorCount() + hub.warningCount()),
              static_cast<std::size_t>(std::count_if(expected.begin(), expected.end(), [](const std::string& row) {
                return row.find(" error ") != std::string::npos || row.find(" warning ") != std::string::npos;
              })));
  }
}

TEST(AgentDiagnosticLines, ListsErrorsThenWarningsAndCountsTheRest) {
  std::vector<analysis::Diagnostic> diagnostics;
  for (int i = 0; i < 22; ++i) {
    analysis::Diagnostic d;
    // The only error comes last in the input, so it reaches the front of the output only if errors
    // are listed first.
    d.severity = i == 21 ? DiagnosticSeverity::error : DiagnosticSeverity::warning;
    d.range.start.line = i;
    d.range.start.column = 2;
    d.code = "unknown_param";
    d.message = "msg";
    diagnostics.push_back(d);
  }
  // Neither this info nor the finding with the "ml:" code is counted: of 24 diagnostics 22 remain.
  diagnostics.push_back({DiagnosticSeverity::info, {}, "info", "x", std::nullopt});
  diagnostics.push_back({DiagnosticSeverity::error, {}, "a model's", "ml:naming", std::nullopt});
  const auto lines = agentDiagnosticLines(diagnostics, "/p/a.tovik");
  // Twenty rows plus the closing line that counts the other two.
  ASSERT_EQ(lines.size(), 21u);
  // The line is printed one-based, 21 as 22, while the column 2 is printed as it is.
  EXPECT_EQ(lines.front(), "/p/a.tovik:22:2 error [unknown_param] \u2014 msg");
  EXPECT_EQ(lines.back(), "\u2026 and 2 more in this file (run tovik_diagnostics for the full list)");
  EXPECT_TRUE(agentDiagnosticLines({}, "x").empty());
}

}  // namespace diagnostics_hub_test
}  // namespace tovik::editor
