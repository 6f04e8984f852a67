#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkNotLaidOut(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (node.hasBox() || node.hasFlag('x')) continue;
    // Only the topmost node of a subtree without sizes is named.
    const ScreenFactNode* parent = model.parentOf(node);
    if (parent && !parent->hasBox()) continue;
    findings.push_back(
        findingWithMessages("not_laid_out", DiagnosticSeverity::error, node, notLaidOutMessages(node.name)));
  }
  return findings;
}

}  // namespace tovik::agent_tools
