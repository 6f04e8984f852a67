#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkTruncated(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.hasFlag('c') || node.hasAnyFlag("ho") || !node.text || node.text->empty()) continue;
    const std::string limit = node.maxLines ? " at maxLines " + std::to_string(*node.maxLines) : "";
    const std::string limitRu = node.maxLines ? " на maxLines " + std::to_string(*node.maxLines) : "";
    const std::string shown = clipScreenText(*node.text, 30);
    findings.push_back({"truncated", DiagnosticSeverity::info, node,
                        node.name + " is cut off" + limit + ": \"" + shown + "\"",
                        node.name + " обрезан" + limitRu + ": \"" + shown + "\""});
  }
  return findings;
}

}  // namespace tovik::agent_tools
