#pragma once

#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"

namespace tovik::analysis {
struct TovikIssue;
}

namespace tovik::editor {

class DiagnosticsHub;

// The rows in which agents receive the project's problems: file, line and column counted from 1,
// code, severity, origin, message, whether the code has a mechanical fix, and the offered fix
// titles only when there are any.
std::vector<agent_tools::DiagnosticRow> diagnosticsSnapshotIssues(const std::vector<analysis::TovikIssue>& issues);
std::vector<agent_tools::DiagnosticRow> diagnosticsSnapshotIssues(
    const std::vector<const analysis::TovikIssue*>& issues);
// The hub's issues in its order, none of them kept beyond its row.
std::vector<agent_tools::DiagnosticRow> diagnosticsSnapshotIssues(const DiagnosticsHub& hub);

}  // namespace tovik::editor
