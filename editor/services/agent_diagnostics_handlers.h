#pragma once

// The agents' view of the project's problems: the listing, the fix and the ignore operations
// that the diagnostics tool calls. The listing answers typed rows and the others a map; each
// answers none or null where the tool reports that no project is open.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::editor {

class EditorDiagnosticsServices;

class AgentDiagnosticsHandlers {
 public:
  AgentDiagnosticsHandlers(EditorDiagnosticsServices& diagnostics,
                           std::function<std::optional<std::string>()> projectRoot);

  // The rows in the hub's order; none when the open folder has no "project.json".
  base::Future<std::optional<std::vector<agent_tools::DiagnosticRow>>> snapshot() const;
  // Fixes the fixable issues (of "file" when given; "dryRun": true writes nothing) and sweeps
  // again after a real run; null with no folder open.
  base::Future<base::Json> fix(base::Json args) const;
  // Writes an ignore directive for the first issue with "file", "code" and (one-based) "line".
  base::Future<base::Json> ignore(base::Json args) const;

 private:
  EditorDiagnosticsServices& diagnostics_;
  std::function<std::optional<std::string>()> projectRoot_;
};

}  // namespace tovik::editor
