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

std::vector<std::shared_ptr<AgentTool>> liveViewTools(std::shared_ptr<const ToolHandlerSlots> slots) {
  return {std::make_shared<DiagnosticsTool>(slots),      std::make_shared<ScreenshotPreviewTool>(slots),
          std::make_shared<ScreenshotEditorTool>(slots), std::make_shared<RuntimeLensTool>(slots),
          std::make_shared<RenderTool>(slots),           std::make_shared<HighlightElementTool>(slots),
          std::make_shared<ClearHighlightTool>(slots),   std::make_shared<EnterSelectModeTool>(slots),
          std::make_shared<SelectElementTool>(slots),    std::make_shared<InspectStateTool>(slots),
          std::make_shared<SetStateTool>(slots),         std::make_shared<SetDataTool>(slots),
          std::make_shared<RecordsTool>(slots),          std::make_shared<PreviewComponentTool>(slots),
          std::make_shared<GenerateImageTool>(slots),    std::make_shared<GetActiveEditorTool>(slots),
          std::make_shared<GetPanelsTool>(slots),        std::make_shared<SetPanelTool>(slots),
          std::make_shared<OpenTabTool>(slots),          std::make_shared<FocusTabTool>(slots),
          std::make_shared<CloseTabTool>(slots),         std::make_shared<GotoLineTool>(slots),
          std::make_shared<SetCodeSelectionTool>(slots), std::make_shared<GetPreviewStateTool>(slots),
          std::make_shared<SetPreviewSourceTool>(slots), std::make_shared<SetPreviewDeviceTool>(slots),
          std::make_shared<RestartPreviewTool>(slots)};
}

}  // namespace tovik::agent_tools
