#pragma once

// Findings an agent reports for the open file, as editor diagnostics that the analyzer's own
// can be told apart from: every code starts with "ml:".

#include <memory>
#include <optional>
#include <vector>

#include "agents/interface/agent_state_records.h"
#include "analysis/diagnostics/diagnostic.h"
#include "base/async/future.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

class AgentDiagnosticsBridge {
 public:
  // One warning per reported finding, at its line and column (counted from 0), code "ml:agent".
  [[nodiscard]] static std::vector<analysis::Diagnostic> convert(const agents::AgentAnalysisResult& result);
  [[nodiscard]] static bool isMlDiagnostic(const analysis::Diagnostic& diagnostic);
  // The back end's findings for the open file; none without a back end or while its model is not
  // ready.
  static base::Future<std::optional<agents::AgentAnalysisResult>> ask(
      std::shared_ptr<agents::AgentInterface> agent);
};

}  // namespace tovik::editor
