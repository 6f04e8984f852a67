// What agents get of the project's problems: the rows of the listing, and the refusals and
// matches of the fix and ignore operations on a real project folder.

#include "editor/services/agent_diagnostics_handlers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "agents/interface/agent_state_records.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/services/agent_diagnostics_bridge.h"
#include "editor/services/diagnostics_snapshot_issues.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/project_diagnostics_sweeper.h"

namespace tovik::editor {
namespace agent_diagnostics_handlers_test {

using analysis::DiagnosticCode;
using analysis::IssueOrigin;
using analysis::TovikIssue;

// line counts from zero, as in the hub, while listing rows and ignore requests count from one.
// Start and end share the line, and the columns keep their defaults. fixes is taken by value so
// that its titles can be moved into the issue.
TovikIssue issueAt(const std::string& key, std::int64_t line, DiagnosticCode code,
                   std::vector<std::string> fixes = {}) {
  TovikIssue issue;
  issue.key = key;
  issue.range.start.line = issue.range.end.line = line;
  issue.code = code;
  issue.message = "m";
  std::vector<analysis::IssueFix> offered;
  for (std::string& title : fixes) offered.push_back({std::move(title)});
  issue.fixes = std::move(offered);
  return issue;
}

TEST(DiagnosticsSnapshotIssues, RowsCountFromOneAndListFixesOnlyWhenThereAreAny) {
  TovikIssue first = issueAt("tovik/a.tovik", 0, DiagnosticCode::unknownElement, {"Replace with Text"});
  first.origin = IssueOrigin::runtime;
  const std::vector<agent_tools::DiagnosticRow> rows =
      diagnosticsSnapshotIssues({first, issueAt("tovik/b.tovik", 4, DiagnosticCode::detachedRoots)});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].file, "tovik/a.tovik");
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[0].column, 1);
  EXPECT_EQ(rows[0].code, "unknown_element");
  EXPECT_EQ(rows[0].severity, "error");
  EXPECT_EQ(rows[0].origin, "runtime");
  EXPECT_EQ(rows[0].message, "m");
  EXPECT_TRUE(rows[0].fixable);
  EXPECT_EQ(rows[0].fixes, (std::vector<std::string>{"Replace with Text"}));
  EXPECT_EQ(rows[1].line, 5);
  EXPECT_FALSE(rows[1].fixable);
  EXPECT_TRUE(rows[1].fixes.empty());
}

TEST(AgentDiagnosticsBridge, AgentFindingsCarryTheModelPrefixAndTheAnalyzersDoNot) {
  agents::AgentAnalysisResult reported;
  reported.diagnostics = {{"looks off", 3, 2}, {"negative", -1, -5}};
  const std::vector<analysis::Diagnostic> converted = AgentDiagnosticsBridge::convert(reported);
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_TRUE(AgentDiagnosticsBridge::isMlDiagnostic(converted[0]));
  EXPECT_EQ(converted[0].range.start.line, 3);
  EXPECT_EQ(converted[1].range.start.column, 0);
  analysis::Diagnostic own;
  own.code = "unknown_element";
  EXPECT_FALSE(AgentDiagnosticsBridge::isMlDiagnostic(own));
}

// A project folder with one source file and no project.json, which a test adds when it needs it.
// handlers is built from diagnostics, and both ask project for its path, so the declaration order
// has to stay as it is.
class AgentDiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/a.tovik"), "Column\n  Text \"a\"\n  Text \"b\"\n");
  }

  base::EventLoop loop;
  base::TempDir project;
  EditorDiagnosticsServices diagnostics{[this] { return std::optional<std::string>(project.path()); }};
  AgentDiagnosticsHandlers handlers{diagnostics,
                                    [this] { return std::optional<std::string>(project.path()); }};
};

TEST_F(AgentDiagnosticsTest, TheListingNeedsAProjectFolder) {
  diagnostics.hub().publish(IssueOrigin::analyzer, "tovik/a.tovik",
                            {issueAt("tovik/a.tovik", 1, DiagnosticCode::unknownElement)});
  // The hub already holds an issue, so the empty answer comes from the missing project.json and
  // not from an empty list.
  EXPECT_FALSE(base::waitFor(handlers.snapshot()));
  // The same handlers answer once the file appears, so the folder is looked at on each call and
  // not just once.
  base::writeFileAtomically(project.file("project.json"), "{}");
  EXPECT_EQ(base::waitFor(handlers.snapshot())->size(), 1u);
}

TEST_F(AgentDiagnosticsTest, IgnoringRefusesWhatIsMissingAndMatchesTheOneBasedLine) {
  diagnostics.hub().publish(IssueOrigin::analyzer, "tovik/a.tovik",
                            {issueAt("tovik/a.tovik", 1, DiagnosticCode::unknownElement),
                             issueAt("tovik/a.tovik", 2, DiagnosticCode::unknownElement)});
  using agent_tools::DiagnosticIgnoreOutcome;
  using agent_tools::DiagnosticIgnoreRequest;
  const std::pair<DiagnosticIgnoreRequest, DiagnosticIgnoreOutcome> refusals[] = {
      {{"", "unknown_element", std::nullopt, "r"}, DiagnosticIgnoreOutcome::fileAndCodeRequired},
      {{"tovik/a.tovik", "", std::nullopt, "r"}, DiagnosticIgnoreOutcome::fileAndCodeRequired},
      {{"tovik/a.tovik", "unknown_element", std::nullopt, "  "}, DiagnosticIgnoreOutcome::nothingSilenced},
      {{"tovik/a.tovik", "unknown_element", 9, "r"}, DiagnosticIgnoreOutcome::nothingSilenced},
  };
  for (const auto& [refusal, outcome] : refusals) EXPECT_EQ(base::waitFor(handlers.ignore(refusal)), outcome);

  EXPECT_EQ(base::waitFor(handlers.ignore({"tovik/a.tovik", "unknown_element", 3, "on purpose"})),
            DiagnosticIgnoreOutcome::directiveWritten);
  EXPECT_EQ(base::readTextFile(project.file("tovik/a.tovik")),
            "Column\n  Text \"a\"\n  // tovik:ignore unknown_element — on purpose\n  Text \"b\"\n");
  // The silenced issue is gone; the one above it stays where it was.
  const std::vector<TovikIssue> left = diagnostics.hub().forFile("tovik/a.tovik");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].range.start.line, 1);

  // A second code of the same line joins the directive above it: silenced, though no line is added.
  diagnostics.hub().publish(IssueOrigin::analyzer, "tovik/a.tovik",
                            {issueAt("tovik/a.tovik", 1, DiagnosticCode::unknownElement),
                             issueAt("tovik/a.tovik", 3, DiagnosticCode::detachedRoots)});
  const std::string code(analysis::wireCode(DiagnosticCode::detachedRoots));
  EXPECT_EQ(base::waitFor(handlers.ignore({"tovik/a.tovik", code, 4, "also"})), DiagnosticIgnoreOutcome::joinedDirective);
  EXPECT_NE(base::readTextFile(project.file("tovik/a.tovik")).find(code), std::string::npos);
  // What remains is the unknownElement issue of Text "a", which has no directive above it.
  EXPECT_EQ(diagnostics.hub().forFile("tovik/a.tovik").size(), 1u);
}

TEST_F(AgentDiagnosticsTest, NothingFixableAnswersAnEmptyReportAndWritesNothing) {
  diagnostics.hub().publish(IssueOrigin::analyzer, "tovik/a.tovik",
                            {issueAt("tovik/a.tovik", 1, DiagnosticCode::detachedRoots)});
  // The published issue offers no fixes. The first request names no file and so is not limited to
  // one; the second names a file without issues.
  for (const agent_tools::DiagnosticsFixRequest& request :
       {agent_tools::DiagnosticsFixRequest{"", true},
        agent_tools::DiagnosticsFixRequest{"tovik/other.tovik", false}}) {
    const agent_tools::DiagnosticsFixReport report = base::waitFor(handlers.fix(request));
    EXPECT_TRUE(report.fixed.empty() && report.unresolved.empty() && report.changed.empty());
  }
  EXPECT_EQ(base::readTextFile(project.file("tovik/a.tovik")), "Column\n  Text \"a\"\n  Text \"b\"\n");
}

// An agent's fix while a sweep runs: the answer comes once a sweep has seen the fixed file, so the
// listing the agent asks for next no longer shows what it just fixed.
TEST(AgentDiagnosticsFix, AFixDuringASweepAnswersOnceASweepHasSeenTheFix) {
  base::EventLoop loop;
  base::TempDir project;
  base::makeDirectories(project.file("tovik"));
  base::writeFileAtomically(project.file("project.json"), "{}");
  base::writeFileAtomically(project.file("tovik/a.tovik"), "Column\n  Text \"a\" bolt: true\n");
  // Enough files to keep a sweep busy, so that the second one is still running when the fix is
  // asked for.
  for (int i = 0; i < 200; ++i)
    base::writeFileAtomically(project.file("tovik/page" + std::to_string(i) + ".tovik"), "Column\n  Text \"p\"\n");
  // bolt is not in this vocabulary but bold is, so a.tovik has one unknown parameter with a
  // replacement at hand. Static storage lets the lambdas below use the variable without capturing
  // it.
  static const auto vocabulary = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(
      "Builder Column type: multiWidget\nBuilder Text\n  Argument orvoType: \"String\"\n  Param bold orvoType: \"bool\"\n"));
  // Copied into the services and the handlers. It holds project by reference, so project must be
  // declared before them.
  const auto root = [&project] { return std::optional<std::string>(project.path()); };
  EditorDiagnosticsServices diagnostics(root, [] { return base::makeReadyFuture(vocabulary); });
  diagnostics.setSweepRegistry([] { return vocabulary; });
  AgentDiagnosticsHandlers handlers(diagnostics, root);
  const auto unknownParams = [&] {
    int count = 0;
    for (const TovikIssue& issue : diagnostics.hub().forFile("tovik/a.tovik"))
      count += issue.code == DiagnosticCode::unknownParam;
    return count;
  };
  // A complete sweep first, so that the fix has a finding to work on.
  base::waitFor(diagnostics.sweeper()->sweep());
  ASSERT_EQ(unknownParams(), 1);

  base::Future<void> running = diagnostics.sweeper()->sweep();
  ASSERT_TRUE(diagnostics.sweeper()->running());
  base::Future<agent_tools::DiagnosticsFixReport> fixing = handlers.fix({"", false});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Turns the loop by hand for at most 30 seconds, so an answer that never comes fails the test
  // and does not hang it. The yield lets other threads run between turns.
  while (!fixing.isReady() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
    loop.runUntilIdle();
  }
  ASSERT_TRUE(fixing.isReady());
  EXPECT_EQ(fixing.get().changed, std::vector<std::string>{"tovik/a.tovik"});
  EXPECT_EQ(base::readTextFile(project.file("tovik/a.tovik")), "Column\n  Text \"a\" bold: true\n");
  // Checked before the loop turns again, so the finding must be gone at the moment of the answer
  // and not some turns later.
  EXPECT_EQ(unknownParams(), 0) << "the fix answered before a sweep saw the fixed file";
  // Lets the sweep started above finish before the project and services it works on are destroyed.
  base::waitFor(running);
}

// At exit the studio stops sweeping while the loop still turns, and the tool server stops after
// it: a fix that writes then, or one still writing when sweeping stops, sweeps nothing, so no
// watch or timer is made again for a loop about to end.
TEST(AgentDiagnosticsFix, AFixAroundTheEndOfSweepingWritesButMakesNoSweeperAgain) {
  static const auto vocabulary = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(
      "Builder Column type: multiWidget\nBuilder Text\n  Argument orvoType: \"String\"\n  Param bold orvoType: \"bool\"\n"));
  // Each pass makes its own loop, project and services, because sweeping that was stopped in one
  // pass is expected to stay stopped.
  for (const bool stopWhileFixing : {false, true}) {
    SCOPED_TRACE(stopWhileFixing ? "stopped while the fix writes" : "stopped before the fix");
    base::EventLoop loop;
    base::TempDir project;
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("project.json"), "{}");
    base::writeFileAtomically(project.file("tovik/a.tovik"), "Column\n  Text \"a\" bolt: true\n");
    const auto root = [&project] { return std::optional<std::string>(project.path()); };
    EditorDiagnosticsServices diagnostics(root, [] { return base::makeReadyFuture(vocabulary); });
    diagnostics.setSweepRegistry([] { return vocabulary; });
    AgentDiagnosticsHandlers handlers(diagnostics, root);
    base::waitFor(diagnostics.sweep());
    // Without a finding there would be nothing to fix, and the checks below would show nothing.
    ASSERT_FALSE(diagnostics.hub().forFile("tovik/a.tovik").empty());

    if (!stopWhileFixing) diagnostics.stopSweeping();
    base::Future<agent_tools::DiagnosticsFixReport> fixing = handlers.fix({"", false});
    // The stop falls between the request and the waitFor that collects its answer.
    if (stopWhileFixing) diagnostics.stopSweeping();
    // The change must be written in both cases: stopping ends the sweeps, not the fix.
    EXPECT_EQ(base::waitFor(fixing).changed, std::vector<std::string>{"tovik/a.tovik"});
    EXPECT_EQ(base::readTextFile(project.file("tovik/a.tovik")), "Column\n  Text \"a\" bold: true\n");
    EXPECT_FALSE(diagnostics.isSweeping()) << "the fix made the sweeper again after sweeping stopped";
    // A null sweeper shows that none was made again, not merely that one exists and is idle.
    EXPECT_EQ(diagnostics.sweeper(), nullptr);
  }
}

}  // namespace agent_diagnostics_handlers_test
}  // namespace tovik::editor
