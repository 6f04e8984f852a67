#pragma once

// Findings an agent reports for the open file, as editor diagnostics that the analyzer's own
// can be told apart from: every code starts with "ml:".

#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::agents {
struct AgentAnalysisResult;
}

namespace tovik::editor {

class AgentDiagnosticsBridge {
 public:
  // One warning per reported finding, at its line and column (counted from 0), code "ml:agent".
  [[nodiscard]] static std::vector<analysis::Diagnostic> convert(const agents::AgentAnalysisResult& result);
  [[nodiscard]] static bool isMlDiagnostic(const analysis::Diagnostic& diagnostic);
};

}  // namespace tovik::editor
