#pragma once

// "tovik_diagnostics": everything the studio knows to be wrong in the open project, read from
// the editor's own list; it can run the editor's repairs first and silence one finding.

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(DiagnosticsTool, "tovik_diagnostics");

// The listing of a snapshot's findings after the severity and file filters.
std::string diagnosticsListingMd(const base::Json& snapshot, const std::optional<std::string>& severity,
                                 const std::optional<std::string>& file);
std::string diagnosticsFixReportMd(const base::Json& report);

}  // namespace tovik::agent_tools
