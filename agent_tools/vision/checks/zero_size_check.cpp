/*
 * Reports nodes that were laid out with a zero side although they have something to paint.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkZeroSize(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.hasBox() || node.hasAnyFlag("ohv")) continue;
    if (*node.w != 0 && *node.h != 0) continue;
    // Empty spacers may collapse; only text, an icon or a fill of its own makes a zero side an
    // error.
    if (!node.showsContent() && !model.introducesFill(node)) continue;
    // 120×0 blames the height, 0×40 the width, and 0×0 both.
    const ZeroSide side = *node.w != 0 ? ZeroSide::height : *node.h != 0 ? ZeroSide::width : ZeroSide::both;
    findings.push_back(
        findingWithMessages("zero_size", DiagnosticSeverity::error, node, zeroSizeMessages(node.name, side)));
  }
  return findings;
}

}  // namespace tovik::agent_tools
