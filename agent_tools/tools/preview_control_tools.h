#pragma once

// Reading and changing what the live preview shows: its source, its device mode, and a hard
// restart of the preview engine.

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(GetPreviewStateTool, "tovik_get_preview_state");
TOVIK_LIVE_VIEW_TOOL(SetPreviewSourceTool, "tovik_set_preview_source");
TOVIK_LIVE_VIEW_TOOL(SetPreviewDeviceTool, "tovik_set_preview_device");
TOVIK_LIVE_VIEW_TOOL(RestartPreviewTool, "tovik_restart_preview");

std::string previewStateMd(const base::Json& answer);

}  // namespace tovik::agent_tools
