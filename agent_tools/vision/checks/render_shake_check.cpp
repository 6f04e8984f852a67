/*
 * Turns the model's shake count into at most one error for the whole frame.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkRenderShake(const ScreenModel& model) {
  if (!model.shaking || *model.shaking == 0 || model.nodes.empty()) return {};
  const ScreenFactNode* node = model.shakingNodeId ? model.nodeById(*model.shakingNodeId) : nullptr;
  // A missing or unknown id falls back to the first node, which exists because an empty list
  // returned above.
  if (!node) node = &model.nodes.front();
  return {findingWithMessages("render_shake", DiagnosticSeverity::error, *node,
                              renderShakeMessages(*model.shaking))};
}

}  // namespace tovik::agent_tools
