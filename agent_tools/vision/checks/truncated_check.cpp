/*
 * Notes each node with the letter c that has text, quoting a clipped piece of that text.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkTruncated(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    // The letter c counts only on the node itself, whereas h and o also reach it from its
    // ancestors.
    if (!node.hasFlag('c') || node.hasAnyFlag("ho") || !node.text || node.text->empty()) continue;
    findings.push_back(
        findingWithMessages("truncated", DiagnosticSeverity::info, node,
                            truncatedMessages(node.name, node.maxLines, clipScreenText(*node.text, 30))));
  }
  return findings;
}

}  // namespace tovik::agent_tools
