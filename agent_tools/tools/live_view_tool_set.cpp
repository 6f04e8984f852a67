/*
 * Creates the live studio tools around one shared link, so a studio bound to that link later is
 * seen through the same object. A tool based on LiveViewTool looks the studio up through the link
 * when it runs, which lets the list be built before a studio exists. The function asks the studio
 * for nothing itself: it allocates the tools and hands them to the caller.
 */
#include "agent_tools/tools/live_view_tool_set.h"

#include "agent_tools/tools/capture_tools.h"
#include "agent_tools/tools/diagnostics_tool.h"
#include "agent_tools/tools/editor_nav_tools.h"
#include "agent_tools/tools/generate_image_tool.h"
#include "agent_tools/tools/highlight_tools.h"
#include "agent_tools/tools/preview_component_tool.h"
#include "agent_tools/tools/preview_control_tools.h"
#include "agent_tools/tools/runtime_state_tools.h"

namespace tovik::agent_tools {

std::vector<std::shared_ptr<AgentTool>> liveViewTools(std::shared_ptr<const LiveStudioLink> studio) {
  // The link is copied into each element, not moved: the list is evaluated left to right, so a
  // move in one element would leave a null link for those after it.
  return {std::make_shared<DiagnosticsTool>(studio),      std::make_shared<ScreenshotPreviewTool>(studio),
          std::make_shared<ScreenshotEditorTool>(studio), std::make_shared<RuntimeLensTool>(studio),
          std::make_shared<RenderTool>(studio),           std::make_shared<HighlightElementTool>(studio),
          std::make_shared<ClearHighlightTool>(studio),   std::make_shared<EnterSelectModeTool>(studio),
          std::make_shared<SelectElementTool>(studio),    std::make_shared<InspectStateTool>(studio),
          std::make_shared<SetStateTool>(studio),         std::make_shared<SetDataTool>(studio),
          std::make_shared<RecordsTool>(studio),          std::make_shared<PreviewComponentTool>(studio),
          std::make_shared<GenerateImageTool>(studio),    std::make_shared<GetActiveEditorTool>(studio),
          std::make_shared<GetPanelsTool>(studio),        std::make_shared<SetPanelTool>(studio),
          std::make_shared<OpenTabTool>(studio),          std::make_shared<FocusTabTool>(studio),
          std::make_shared<CloseTabTool>(studio),         std::make_shared<GotoLineTool>(studio),
          std::make_shared<SetCodeSelectionTool>(studio), std::make_shared<GetPreviewStateTool>(studio),
          std::make_shared<SetPreviewSourceTool>(studio), std::make_shared<SetPreviewDeviceTool>(studio),
          std::make_shared<RestartPreviewTool>(studio)};
}

}  // namespace tovik::agent_tools
