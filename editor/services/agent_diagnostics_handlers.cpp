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
  if (!root || root->empty() || !base::isFile(*root + "/project.json")) return base::makeReadyFuture(Rows());
  return base::makeReadyFuture(Rows(diagnosticsSnapshotIssues(diagnostics_.hub())));
}

base::Future<agent_tools::DiagnosticsFixReport> AgentDiagnosticsHandlers::fix(
    agent_tools::DiagnosticsFixRequest request) {
  const std::optional<std::string> root = projectRoot_();
  if (!root || root->empty()) co_return agent_tools::DiagnosticsFixReport();
  std::vector<analysis::TovikIssue> candidates;
  diagnostics_.hub().forEachOrdered([&](const analysis::TovikIssue& issue) {
    if (isFixableIssue(issue) && (request.file.empty() || issue.key == request.file))
      candidates.push_back(issue);
  });
  if (candidates.empty()) co_return agent_tools::DiagnosticsFixReport();
  base::Future<std::optional<FixSweepResult>> swept = diagnostics_.issueFixService().sweepIssues(
      std::move(candidates), request.dryRun ? FixRun::dryRun : FixRun::write);
  std::optional<FixSweepResult> result = co_await swept;
  if (!result) co_return agent_tools::DiagnosticsFixReport();
  if (!request.dryRun) {
    base::Future<void> again = diagnostics_.sweeper().sweep();
    co_await again;
  }
  co_return agent_tools::DiagnosticsFixReport{std::move(result->fixed), std::move(result->unresolved),
                                              std::move(result->changed)};
}

base::Future<bool> AgentDiagnosticsHandlers::ignore(agent_tools::DiagnosticIgnoreRequest request) {
  if (request.file.empty() || request.code.empty() || base::trim(request.reason).empty()) co_return false;
  std::optional<long long> line;
  if (request.line) line = *request.line - 1;
  std::optional<analysis::TovikIssue> found;
  diagnostics_.hub().forEachOrdered([&](const analysis::TovikIssue& issue) {
    if (found || issue.key != request.file || analysis::wireCode(issue.code) != request.code) return;
    if (!line || issue.range.start.line == *line) found = issue;
  });
  if (!found) co_return false;
  base::Future<bool> ignored = diagnostics_.ignoreIssue(*found, request.reason);
  co_return co_await ignored;
}

}  // namespace tovik::editor
