/*
 * Serves the project's problems to agents from the diagnostics hub, which stays the single source:
 * rows are built from it and issues are looked up in it on each call, with nothing cached here.
 * Fixing and ignoring both pick issues from the hub, hand them to the diagnostics services and
 * wait for the outcome. The project root is asked for anew on each snapshot and fix, so a change
 * of folder is noticed.
 */
#include "editor/services/agent_diagnostics_handlers.h"

#include <optional>
#include <utility>
#include <vector>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "base/files/file_system.h"
#include "base/text/whitespace.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_fix_service.h"
#include "editor/services/diagnostics_snapshot_issues.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/project_diagnostics_sweeper.h"

namespace tovik::editor {
namespace {

// A code without a catalog entry counts as not fixable, so it never reaches the fix sweep.
bool isFixableIssue(const analysis::TovikIssue& issue) {
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(issue.code);
  return spec && spec->fixable;
}

}  // namespace

AgentDiagnosticsHandlers::AgentDiagnosticsHandlers(EditorDiagnosticsServices& diagnostics,
                                                   std::function<std::optional<std::string>()> projectRoot)
    : diagnostics_(diagnostics), projectRoot_(std::move(projectRoot)) {}

base::Future<std::optional<std::vector<agent_tools::DiagnosticRow>>> AgentDiagnosticsHandlers::snapshot() const {
  using Rows = std::optional<std::vector<agent_tools::DiagnosticRow>>;
  const std::optional<std::string> root = projectRoot_();
  // No value here means that there is no project to list, which callers can tell from a project
  // whose list is empty.
  if (!root || root->empty() || !base::isFile(*root + "/project.json")) return base::makeReadyFuture(Rows());
  return base::makeReadyFuture(Rows(diagnosticsSnapshotIssues(diagnostics_.hub())));
}

base::Future<agent_tools::DiagnosticsFixReport> AgentDiagnosticsHandlers::fix(
    agent_tools::DiagnosticsFixRequest request) {
  const std::optional<std::string> root = projectRoot_();
  if (!root || root->empty()) co_return agent_tools::DiagnosticsFixReport();
  std::vector<analysis::TovikIssue> candidates;
  // The issues are copied out of the hub before the first wait, so the sweep works on its own list
  // even if the hub changes meanwhile. An empty file in the request selects the fixable issues of
  // the whole project.
  diagnostics_.hub().forEachOrdered([&](const analysis::TovikIssue& issue) {
    if (isFixableIssue(issue) && (request.file.empty() || issue.key == request.file))
      candidates.push_back(issue);
  });
  if (candidates.empty()) co_return agent_tools::DiagnosticsFixReport();
  base::Future<std::optional<FixSweepResult>> swept = diagnostics_.issueFixService().sweepIssues(
      std::move(candidates), request.dryRun ? FixRun::dryRun : FixRun::write);
  std::optional<FixSweepResult> result = co_await swept;
  if (!result) co_return agent_tools::DiagnosticsFixReport();
  // After a run in write mode the report is held back until a new sweep has finished; a dry run
  // returns at once.
  if (!request.dryRun) {
    base::Future<void> again = diagnostics_.sweep();
    co_await again;
  }
  co_return agent_tools::DiagnosticsFixReport{std::move(result->fixed), std::move(result->unresolved),
                                              std::move(result->changed)};
}

std::optional<analysis::TovikIssue> AgentDiagnosticsHandlers::firstMatch(const std::string& file, const std::string& code,
                                                                          std::optional<long long> line) const {
  std::optional<analysis::TovikIssue> found;
  diagnostics_.hub().forEachOrdered([&](const analysis::TovikIssue& issue) {
    // The walk is not stopped at a match, so this test turns the remaining calls into no-ops and
    // keeps the first match. Codes are compared in their wire form, the form in which the request
    // names them.
    if (found || issue.key != file || analysis::wireCode(issue.code) != code) return;
    if (!line || issue.range.start.line == *line) found = issue;
  });
  return found;
}

base::Future<agent_tools::DiagnosticIgnoreOutcome> AgentDiagnosticsHandlers::ignore(
    agent_tools::DiagnosticIgnoreRequest request) {
  using Outcome = agent_tools::DiagnosticIgnoreOutcome;
  if (request.file.empty() || request.code.empty()) co_return Outcome::fileAndCodeRequired;
  if (base::trim(request.reason).empty()) co_return Outcome::nothingSilenced;
  std::optional<long long> line;
  if (request.line) line = *request.line - 1;
  const std::optional<analysis::TovikIssue> found = firstMatch(request.file, request.code, line);
  if (!found) co_return Outcome::nothingSilenced;
  base::Future<bool> ignored = diagnostics_.ignoreIssue(*found, request.reason);
  if (co_await ignored) co_return Outcome::directiveWritten;
  // No line was written: the code may have joined the directive above, which the hub has applied.
  const bool stillListed = firstMatch(request.file, request.code, found->range.start.line).has_value();
  // The second lookup uses the line of the issue found, even when the request gave none; otherwise
  // the same code elsewhere in the file would count as still listed.
  co_return stillListed ? Outcome::nothingSilenced : Outcome::joinedDirective;
}

}  // namespace tovik::editor
