#pragma once

#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::editor {

class DiagnosticsHub;

// Short lines that tell an agent about one file's errors and warnings: at most 20, errors first;
// a model's findings are left out.
std::vector<std::string> agentDiagnosticLines(const std::vector<analysis::Diagnostic>& diagnostics,
                                              const std::string& path);
// Lines for hub issues, at most 20.
std::vector<std::string> issueLines(const std::vector<analysis::TovikIssue>& issues);
// The same lines for every issue of the hub, reading only those shown.
std::vector<std::string> issueLines(const DiagnosticsHub& hub);
// A finding reported by a model: its code starts with "ml:".
bool isMlDiagnostic(const analysis::Diagnostic& diagnostic);

}  // namespace tovik::editor
