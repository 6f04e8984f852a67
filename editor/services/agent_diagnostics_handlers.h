#pragma once

// The agents' view of the project's problems: the listing, the fix and the ignore operations
// that the diagnostics tool calls. Each answers a map, or null where the tool reports that no
// project is open.

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::editor {

class EditorDiagnosticsServices;

class AgentDiagnosticsHandlers {
 public:
  AgentDiagnosticsHandlers(EditorDiagnosticsServices& diagnostics,
                           std::function<std::optional<std::string>()> projectRoot);

  // {"issues": rows in the hub's order}; null when the open folder has no "project.json".
  base::Future<base::Json> snapshot() const;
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
