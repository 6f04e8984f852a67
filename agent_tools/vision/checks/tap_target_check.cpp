/*
 * On ios and android targets, notes each visible node with the letter a that is smaller than 44 on
 * either side.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkTapTarget(const ScreenModel& model) {
  if (!model.isTouch()) return {};
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    // hasBox must come before the dereferences, since w and h may be unset.
    if (!node.hasFlag('a') || node.hasAnyFlag("ho") || !node.hasBox() || *node.w == 0 || *node.h == 0) continue;
    // 44×44 passes, while 200×30 is reported for its height.
    if (*node.w >= 44 && *node.h >= 44) continue;
    const std::string size = std::to_string(*node.w) + "×" + std::to_string(*node.h);
    findings.push_back(findingWithMessages("tap_target", DiagnosticSeverity::info, node,
                                           tapTargetMessages(node.name, size)));
  }
  return findings;
}

}  // namespace tovik::agent_tools
