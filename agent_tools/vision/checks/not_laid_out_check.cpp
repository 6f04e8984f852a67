#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkNotLaidOut(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (node.hasBox() || node.hasFlag('x')) continue;
    // Only the topmost node of a subtree without sizes is named.
    const ScreenFactNode* parent = model.parentOf(node);
    if (parent && !parent->hasBox()) continue;
    findings.push_back({"not_laid_out", DiagnosticSeverity::error, node,
                        node.name + " was never laid out — it takes up no space and paints nothing",
                        node.name + " не прошёл разметку — не занимает места и ничего не рисует"});
  }
  return findings;
}

}  // namespace tovik::agent_tools
