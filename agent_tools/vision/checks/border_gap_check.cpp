/*
 * Warns when the only inked child of a bordered box sits nearer to an edge than the border is
 * wide, so that the frame runs through it.
 */
#include <algorithm>

#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkBorderGap(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.borderWidth || !node.hasBox() || node.hasAnyFlag("ho")) continue;
    const ScreenFactNode* inked = nullptr;
    int count = 0;
    for (const ScreenFactNode* child : model.childrenOf(node)) {
      if (!child->hasBox() || !model.hasInk(*child)) continue;
      inked = child;
      ++count;
    }
    // With several inked children, or none, the box is passed over.
    if (count != 1) continue;
    const ScreenFactNode& child = *inked;
    // The tightest of the four sides decides. Insets of 2, 5, 8 and 5 give a gap of 2, which is
    // reported under a 4px border. A gap of 0 or less, or one at least as wide as the border, is
    // not.
    const std::int64_t gap = std::min({child.x - node.x, child.y - node.y, node.x + *node.w - (child.x + *child.w),
                                       node.y + *node.h - (child.y + *child.h)});
    if (gap <= 0 || static_cast<double>(gap) >= *node.borderWidth) continue;
    const std::string border = formatScreenNumber(*node.borderWidth), inset = std::to_string(gap);
    findings.push_back(findingWithMessages("border_gap", DiagnosticSeverity::warning, child,
                                           borderGapMessages(child.name, inset, nodeLabel(node), border)));
  }
  return findings;
}

}  // namespace tovik::agent_tools
