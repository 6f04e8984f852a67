#pragma once

// The agents' view of the project's problems: the listing, the fix and the ignore operations
// that the diagnostics tool calls.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"
#include "agent_tools/studio/diagnostics_repair.h"
#include "base/async/future.h"

namespace tovik::analysis {
struct TovikIssue;
}

namespace tovik::editor {

class EditorDiagnosticsServices;

// survives-wait(this): made once as the tool service starts, which holds it for the studio's whole run.
class AgentDiagnosticsHandlers final : public agent_tools::DiagnosticsRepair {
 public:
  AgentDiagnosticsHandlers(EditorDiagnosticsServices& diagnostics,
                           std::function<std::optional<std::string>()> projectRoot);

  // The rows in the hub's order; none when the open folder has no "project.json".
  base::Future<std::optional<std::vector<agent_tools::DiagnosticRow>>> snapshot() const;
  // Fixes the fixable issues and sweeps again after a run that wrote; empty with no folder open.
  base::Future<agent_tools::DiagnosticsFixReport> fix(agent_tools::DiagnosticsFixRequest request) override;
  // Writes an ignore directive for the first issue of the file with the code (and the line).
  base::Future<agent_tools::DiagnosticIgnoreOutcome> ignore(agent_tools::DiagnosticIgnoreRequest request) override;

 private:
  // The hub's first issue of the file with the code, on the zero-based line when one is given.
  std::optional<analysis::TovikIssue> firstMatch(const std::string& file, const std::string& code,
                                                 std::optional<long long> line) const;

  EditorDiagnosticsServices& diagnostics_;
  std::function<std::optional<std::string>()> projectRoot_;
};

}  // namespace tovik::editor
