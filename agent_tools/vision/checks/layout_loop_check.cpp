/*
 * Turns the layout loop recorded for the whole screen into at most one finding.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkLayoutLoop(const ScreenModel& model) {
  if (!model.layoutLoop || model.nodes.empty()) return {};
  const ScreenFactNode* node = model.layoutLoopNodeId ? model.nodeById(*model.layoutLoopNodeId) : nullptr;
  // A finding needs a node, so the first one stands in when no id is set or the lookup gives null;
  // the test for an empty list above keeps front() valid.
  if (!node) node = &model.nodes.front();
  const std::string loop = std::to_string(*model.layoutLoop);
  return {findingWithMessages("layout_loop", DiagnosticSeverity::error, *node, layoutLoopMessages(loop))};
}

}  // namespace tovik::agent_tools
