#pragma once

// Reading and changing what the running preview holds: its variables and storage, one key of a
// project data file, and the collections of its record store.

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(InspectStateTool, "tovik_inspect_state");
TOVIK_LIVE_VIEW_TOOL(SetStateTool, "tovik_set_state");
TOVIK_LIVE_VIEW_TOOL(SetDataTool, "tovik_set_data");
TOVIK_LIVE_VIEW_TOOL(RecordsTool, "tovik_records");

std::string inspectStateMd(const base::Json& state);

}  // namespace tovik::agent_tools
