#pragma once

// Looking at and steering the person's code editor: the active editor, tabs, the cursor and a
// selection. The two panel tools are advertised, but no panel handler exists in this studio.

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(GetActiveEditorTool, "tovik_get_active_editor");
TOVIK_LIVE_VIEW_TOOL(GetPanelsTool, "tovik_get_panels");
TOVIK_LIVE_VIEW_TOOL(SetPanelTool, "tovik_set_panel");
TOVIK_LIVE_VIEW_TOOL(OpenTabTool, "tovik_open_tab");
TOVIK_LIVE_VIEW_TOOL(FocusTabTool, "tovik_focus_tab");
TOVIK_LIVE_VIEW_TOOL(CloseTabTool, "tovik_close_tab");
TOVIK_LIVE_VIEW_TOOL(GotoLineTool, "tovik_goto_line");
TOVIK_LIVE_VIEW_TOOL(SetCodeSelectionTool, "tovik_set_code_selection");

std::string activeEditorMd(const base::Json& answer);

}  // namespace tovik::agent_tools
