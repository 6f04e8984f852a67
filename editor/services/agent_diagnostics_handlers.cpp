#include "editor/services/agent_diagnostics_handlers.h"

#include <optional>
#include <utility>
#include <vector>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_fix_service.h"
#include "editor/services/diagnostics_snapshot_issues.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/project_diagnostics_sweeper.h"

namespace tovik::editor {
namespace {

std::string trimmedDiagnosticsArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return {};
  return std::string(base::trim(args[key].get<std::string>()));
}

base::Json emptyFixResult() {
  return base::Json{
      {"fixed", base::Json::array()}, {"unresolved", base::Json::array()}, {"changed", base::Json::array()}};
}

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

base::Future<base::Json> AgentDiagnosticsHandlers::fix(base::Json args) const {
  const std::optional<std::string> root = projectRoot_();
  if (!root || root->empty()) co_return base::Json();
  const std::string file = trimmedDiagnosticsArgument(args, "file");
  std::vector<analysis::TovikIssue> candidates;
  diagnostics_.hub().forEachOrdered([&](const analysis::TovikIssue& issue) {
    if (isFixableIssue(issue) && (file.empty() || issue.key == file)) candidates.push_back(issue);
  });
  if (candidates.empty()) co_return emptyFixResult();
  const bool dryRun = args.is_object() && args.contains("dryRun") && args["dryRun"].is_boolean() &&
                      args["dryRun"].get<bool>();
  base::Future<std::optional<FixSweepResult>> swept = diagnostics_.issueFixService().sweepIssues(
      std::move(candidates), dryRun ? FixRun::dryRun : FixRun::write);
  const std::optional<FixSweepResult> result = co_await swept;
  if (!result) co_return emptyFixResult();
  if (!dryRun) {
    base::Future<void> again = diagnostics_.sweeper().sweep();
    co_await again;
  }
  base::Json answer = emptyFixResult();
  for (const FixSweepFixed& row : result->fixed) answer["fixed"].push_back(row.toJson());
  for (const FixSweepUnresolved& row : result->unresolved) answer["unresolved"].push_back(row.toJson());
  for (const std::string& path : result->changed) answer["changed"].push_back(path);
  co_return answer;
}

base::Future<base::Json> AgentDiagnosticsHandlers::ignore(base::Json args) const {
  const std::string file = trimmedDiagnosticsArgument(args, "file");
  const std::string code = trimmedDiagnosticsArgument(args, "code");
  if (file.empty() || code.empty()) co_return base::Json{{"error", "file and code are required"}};
  const std::string reason = args.contains("reason") && args["reason"].is_string()
                                 ? args["reason"].get<std::string>()
                                 : std::string();
  if (base::trim(reason).empty()) co_return base::Json{{"ignored", false}, {"error", "reason is required"}};
  std::optional<long long> line;
  if (args.contains("line") && args["line"].is_number_integer()) line = args["line"].get<long long>() - 1;
  std::optional<analysis::TovikIssue> found;
  diagnostics_.hub().forEachOrdered([&](const analysis::TovikIssue& issue) {
    if (found || issue.key != file || analysis::wireCode(issue.code) != code) return;
    if (!line || issue.range.start.line == *line) found = issue;
  });
  if (!found) co_return base::Json{{"ignored", false}};
  base::Future<bool> ignored = diagnostics_.ignoreIssue(*found, reason);
  const bool inserted = co_await ignored;
  co_return base::Json{{"ignored", inserted}, {"file", file}, {"code", code}};
}

}  // namespace tovik::editor
