/*
 * Fetches an agent's findings for the open file and maps them to editor warnings. The two halves
 * are independent: ask yields the raw result or nothing, and convert keeps the number and the
 * order of the findings it is given. No state is held between calls.
 */
#include "editor/services/agent_diagnostics_bridge.h"

#include <algorithm>

#include "agents/interface/agent_interface.h"
#include "agents/interface/agent_state_records.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"

namespace tovik::editor {

std::vector<analysis::Diagnostic> AgentDiagnosticsBridge::convert(const agents::AgentAnalysisResult& result) {
  std::vector<analysis::Diagnostic> diagnostics;
  for (const agents::AgentDiagnostic& reported : result.diagnostics) {
    analysis::Diagnostic diagnostic;
    diagnostic.severity = analysis::DiagnosticSeverity::warning;
    diagnostic.code = "ml:agent";
    diagnostic.message = reported.message;
    // Start and end get the same position, so the range is a point. A negative line or column is
    // raised to 0: line -1, column 7 becomes 0, 7.
    diagnostic.range.start.line = diagnostic.range.end.line = std::max<std::int64_t>(reported.line, 0);
    diagnostic.range.start.column = diagnostic.range.end.column = std::max<std::int64_t>(reported.column, 0);
    diagnostics.push_back(std::move(diagnostic));
  }
  return diagnostics;
}

bool AgentDiagnosticsBridge::isMlDiagnostic(const analysis::Diagnostic& diagnostic) {
  return editor::isMlDiagnostic(diagnostic);
}

base::Future<std::optional<agents::AgentAnalysisResult>> AgentDiagnosticsBridge::ask(
    std::shared_ptr<agents::AgentInterface> agent) {
  // The null test must come first, since the status is read through the pointer.
  if (!agent || agent->modelStatus() != agents::AgentModelStatus::ready) co_return std::nullopt;
  auto analysing = agent->analyzeCurrentFile();
  co_return co_await analysing;
}

}  // namespace tovik::editor
