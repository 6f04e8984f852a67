#pragma once

// Pointing at elements of the live preview: a highlight box, its removal, the person's
// cursor-picker mode, and selection by source position (no back end in this studio).

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(HighlightElementTool, "tovik_highlight_element");
TOVIK_LIVE_VIEW_TOOL(ClearHighlightTool, "tovik_clear_highlight");
TOVIK_LIVE_VIEW_TOOL(EnterSelectModeTool, "tovik_enter_select_mode");
TOVIK_LIVE_VIEW_TOOL(SelectElementTool, "tovik_select_element");

}  // namespace tovik::agent_tools
