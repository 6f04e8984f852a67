#pragma once

// "tovik_diagnostics": everything the studio knows to be wrong in the open project, read from
// the editor's own list; it can run the editor's repairs first and silence one finding.

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"
#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(DiagnosticsTool, "tovik_diagnostics");

// The listing of the findings after the severity and file filters.
std::string diagnosticsListingMd(const std::vector<DiagnosticRow>& issues, const std::optional<std::string>& severity,
                                 const std::optional<std::string>& file);
std::string diagnosticsFixReportMd(const base::Json& report);

}  // namespace tovik::agent_tools
