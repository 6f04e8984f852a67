/*
 * Checks that DiagnosticsHub gives the same answers whether it reads the analyzer's findings in
 * place, through publishAnalysis, or holds finished issues given to publish. The helpers build
 * findings, turn them into issues, and collect what the hub's different readers return. Where
 * sharing itself is tested, the use count of the findings list shows whether the hub still holds
 * it. The main comparison takes two hubs through one chain of changes and compares them after each
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "analysis/diagnostics/diagnostic_code.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"
#include "editor/core/diagnostics/diagnostics_hub.h"

namespace tovik::editor {
namespace diagnostics_hub_findings_test {

using analysis::Diagnostic;
using analysis::DiagnosticCode;
using analysis::DiagnosticSeverity;
using analysis::IssueOrigin;
using analysis::TovikIssue;

using Findings = std::shared_ptr<const std::vector<Diagnostic>>;

Diagnostic finding(std::int32_t line, const char* code,
                   DiagnosticSeverity severity = DiagnosticSeverity::error) {
  Diagnostic made;
  made.severity = severity;
  made.range.start = {line * 10, line, 2};
  made.range.end = {line * 10 + 4, line + 1, 1};
  made.message = std::string("about ") + code;
  made.code = code;
  made.messageRu = "ru";
  return made;
}

// Catalogued findings on lines 0-5, a second code on line 3, and findings that are no issues: an
// uncatalogued code and a model's.
Findings someFindings() {
  // Seven findings, of which five become issues. Each call makes a new list with equal content, so
  // a test can tell equal findings from the same shared list.
  return std::make_shared<const std::vector<Diagnostic>>(std::vector<Diagnostic>{
      finding(0, "unknown_element"), finding(1, "unknown_variable", DiagnosticSeverity::warning),
      finding(2, "not_a_catalogued_code"), finding(3, "unknown_element"), finding(3, "unknown_variable"),
      finding(4, "ml:naming"), finding(5, "unknown_element", DiagnosticSeverity::warning)});
}

// The issues the editor used to copy into the hub for the same findings.
std::vector<TovikIssue> copiedIssues(const std::vector<Diagnostic>& findings, const std::string& key) {
  std::vector<TovikIssue> issues;
  for (const Diagnostic& each : findings) {
    // Model findings are left out by their prefix. An uncatalogued code is dropped on the next
    // line, where fromDiagnostic yields nothing for it.
    if (each.code.starts_with("ml:")) continue;
    if (auto issue = TovikIssue::fromDiagnostic(each, key)) issues.push_back(std::move(*issue));
  }
  return issues;
}

// ordered() hands out pointers, so the issues are copied to be compared by value and kept apart
// from later changes in the hub.
std::vector<TovikIssue> orderedIssues(const DiagnosticsHub& hub) {
  std::vector<TovikIssue> issues;
  for (const TovikIssue* issue : hub.ordered()) issues.push_back(*issue);
  return issues;
}

std::vector<TovikIssue> visitedIssues(const DiagnosticsHub& hub) {
  std::vector<TovikIssue> issues;
  hub.forEachOrdered([&](const TovikIssue& issue) { issues.push_back(issue); });
  return issues;
}

// Sets only the lines of the range, so what it shares with an analyzer issue is the file, the line
// and possibly the code.
TovikIssue otherOrigin(std::int32_t line, DiagnosticCode code, IssueOrigin origin) {
  TovikIssue issue;
  issue.key = "a.tovik";
  issue.range.start.line = line;
  issue.range.end.line = line;
  issue.code = code;
  issue.origin = origin;
  issue.message = "from another origin";
  return issue;
}

TEST(DiagnosticsHubFindings, ReadsTheAnalysisFindingsInPlaceAndLetsThemGo) {
  DiagnosticsHub hub;
  Findings findings = someFindings();
  hub.publishAnalysis("a.tovik", findings);
  // One reference is the test's and one is the hub's; a hub that copied the findings would leave
  // the count at 1.
  EXPECT_EQ(findings.use_count(), 2) << "the hub shares the list";
  EXPECT_EQ(hub.issueCount(), 5u);
  EXPECT_EQ(hub.all(), orderedIssues(hub));
  ASSERT_EQ(hub.forFile("a.tovik").size(), 5u);
  EXPECT_EQ(hub.forFile("a.tovik").front().message, (*findings)[0].message);

  // A later analysis with the same issues tells nobody, but the older one is not kept for it.
  int notified = 0;
  auto listener = hub.addListener([&] { ++notified; });
  // Equal in content but a separate list, so the two use counts show which one the hub holds.
  Findings later = someFindings();
  hub.publishAnalysis("a.tovik", later);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(findings.use_count(), 1);
  EXPECT_EQ(later.use_count(), 2);

  // Owning the issues keeps them as they were and lets the analysis go.
  const std::vector<TovikIssue> before = hub.all();
  // The hub now makes issues of its own and releases the list. Readers see no difference, so
  // listeners are not told.
  hub.ownIssuesOf("a.tovik");
  EXPECT_EQ(later.use_count(), 1);
  EXPECT_EQ(hub.all(), before);
  EXPECT_EQ(notified, 0);

  // The issues of a.tovik are already owned, so from here on the count of this list changes only
  // through b.tovik.
  hub.publishAnalysis("b.tovik", later);
  hub.publishAnalysis("b.tovik", nullptr);
  EXPECT_EQ(later.use_count(), 1) << "an empty analysis drops the file";
  EXPECT_TRUE(hub.forFile("b.tovik").empty());
}

// The same steps on a hub reading the findings and on one given copied issues: every reader sees
// the same issues, with the same lines, order and counts.
TEST(DiagnosticsHubFindings, AnswersAsCopiedIssuesThroughInsertedLinesSuppressionsAndOtherOrigins) {
  std::string source = "Row\nColumn\nText\nRow\nRow\nRow\n";
  // Reads the local text by reference, so a step that assigns source changes what both hubs see.
  const DiagnosticsHub::SourceOf sourceOf = [&](const std::string&) {
    return std::optional<std::string>(source);
  };
  DiagnosticsHub reading(sourceOf);
  DiagnosticsHub copied(sourceOf);
  const Findings findings = someFindings();
  const auto both = [&](const std::function<void(DiagnosticsHub&)>& change) {
    change(reading);
    change(copied);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Each step starts from the state the one before it left, so their order is part of the test:
  // the directives meet issues that the inserted lines have already moved. A change goes to both
  // hubs, except that publishing takes a different form for each and owning applies only to the
  // hub that reads in place.
  const std::vector<Step> steps = {
      {"published",
       [&] {
         reading.publishAnalysis("a.tovik", findings);
         copied.publish(IssueOrigin::analyzer, "a.tovik", copiedIssues(*findings, "a.tovik"));
       }},
      {"a lower origin's duplicate and its own issue",
       [&] {
         both([](DiagnosticsHub& hub) {
           hub.publish(IssueOrigin::runtime, "a.tovik",
                       {otherOrigin(3, DiagnosticCode::unknownElement, IssueOrigin::runtime),
                        otherOrigin(4, DiagnosticCode::unknownElement, IssueOrigin::runtime)});
         });
       }},
      {"a line inserted above line 3",
       [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("a.tovik", 3); }); }},
      {"the same line again", [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("a.tovik", 3); }); }},
      {"a line between the moved ones",
       [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("a.tovik", 5); }); }},
      {"a line above them all", [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("a.tovik", 0); }); }},
      {"a line below them all", [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("a.tovik", 99); }); }},
      {"another file's line", [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("b.tovik", 0); }); }},
      {"a directive silencing a moved line",
       [&] {
         // The text must be replaced before the hubs reapply, because that is when they look for
         // directives in it.
         source = "Row\nRow\nRow\nRow\nRow\n// tovik:ignore unknown_element because\nRow\n";
         both([](DiagnosticsHub& hub) { hub.reapplySuppressions(); });
       }},
      {"the whole file silenced for one code",
       [&] {
         source = "// tovik:ignore-file unknown_variable because\nRow\n";
         both([](DiagnosticsHub& hub) { hub.reapplySuppressions(); });
       }},
      {"published again under directives",
       [&] {
         // The text still holds the directive for the whole file, so newly published findings have
         // to be filtered as well.
         reading.publishAnalysis("a.tovik", findings);
         copied.publish(IssueOrigin::analyzer, "a.tovik", copiedIssues(*findings, "a.tovik"));
       }},
      {"owned by the hub", [&] { reading.ownIssuesOf("a.tovik"); }},
      {"an inserted line once owned",
       [&] { both([](DiagnosticsHub& hub) { hub.lineInserted("a.tovik", 1); }); }},
      {"the other origin cleared",
       [&] { both([](DiagnosticsHub& hub) { hub.clearOrigin(IssueOrigin::runtime); }); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // The hubs are compared through each way of reading, since a position or suppression applied
    // in one reader could be missed in another.
    EXPECT_EQ(reading.all(), copied.all());
    EXPECT_EQ(orderedIssues(reading), orderedIssues(copied));
    EXPECT_EQ(visitedIssues(reading), copied.all());
    EXPECT_EQ(reading.forFile("a.tovik"), copied.forFile("a.tovik"));
    EXPECT_EQ(reading.forFile("a.tovik", IssueOrigin::analyzer),
              copied.forFile("a.tovik", IssueOrigin::analyzer));
    EXPECT_EQ(reading.errorCount(), copied.errorCount());
    EXPECT_EQ(reading.warningCount(), copied.warningCount());
  }
  // Two empty hubs would also agree, so this makes sure the last comparison had issues to compare.
  EXPECT_FALSE(copied.all().empty());
}

TEST(DiagnosticsHubFindings, ASweptFileKeepsItsIssuesWhenTheEditorFindsTheSame) {
  DiagnosticsHub hub;
  const Findings findings = someFindings();
  std::vector<TovikIssue> swept = copiedIssues(*findings, "a.tovik");
  // The findings carry no fixes, so this one shows later whether the stored issue survived.
  swept.front().fixes = analysis::IssueFixes({analysis::IssueFix{"Rename"}});
  hub.publish(IssueOrigin::analyzer, "a.tovik", swept);
  hub.publishAnalysis("a.tovik", findings);
  // The findings say nothing new, so the hub keeps its stored issues and does not hold the list.
  // Replacing them would lose the fix checked next.
  EXPECT_EQ(findings.use_count(), 1);
  EXPECT_EQ(hub.forFile("a.tovik").front().fixes.size(), 1u);
}

// The first issues of the hub, and the agent's lines of them, are those of the whole ordered
// list, from findings read in place and from stored issues alike.
TEST(DiagnosticsHubFindings, TheFirstIssuesAndTheAgentLinesAreThoseOfTheWholeList) {
  DiagnosticsHub hub;
  hub.publishAnalysis("a.tovik", someFindings());
  std::vector<TovikIssue> runtime;
  // Thirty lines push the total well past the twenty that the agent's lines show, so the shortened
  // form is tested.
  for (std::int32_t line = 0; line < 30; ++line)
    runtime.push_back(otherOrigin(line, DiagnosticCode::unknownVariable, IssueOrigin::runtime));
  hub.publish(IssueOrigin::runtime, "a.tovik", runtime);
  // The first pass runs before ordered() has been called. The call at its end makes the hub build
  // issues it can point to, and the second pass repeats the checks on those.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "read in place" : "after the issues were made");
    const std::vector<TovikIssue> all = hub.all();
    ASSERT_EQ(all.size(), hub.issueCount());
    // Covers none, a few, the agent's limit, exactly all, and more than there are. The last must
    // return the whole list, and std::min keeps the expected range inside it.
    for (const std::size_t count :
         {std::size_t(0), std::size_t(3), std::size_t(20), all.size(), all.size() + 4}) {
      const std::vector<TovikIssue> first = hub.first(count);
      EXPECT_EQ(first, std::vector<TovikIssue>(all.begin(), all.begin() + std::min(count, all.size())))
          << count;
    }
    const std::vector<std::string> lines = issueLines(hub);
    EXPECT_EQ(lines, issueLines(all));
    // Twenty issue lines and a closing one that counts the rest: with 30 issues it would say "and
    // 10 more".
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_NE(lines.back().find("and " + std::to_string(all.size() - 20) + " more"), std::string::npos)
        << lines.back();
    (void)hub.ordered();
  }
}

}  // namespace diagnostics_hub_findings_test
}  // namespace tovik::editor
