/*
 * Reports texts that came out empty, as a warning, or as the word null, as an error.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkEmptyText(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& node : model.nodes) {
    // A literal text was written that way; nothing was bound.
    if (!node.text || node.isIcon || node.hasAnyFlag("lh")) continue;
    // Only a text of length zero counts as empty: three spaces match neither branch, while "null"
    // with spaces around it is still an error.
    if (node.text->empty()) {
      findings.push_back(
          findingWithMessages("empty_text", DiagnosticSeverity::warning, node, emptyTextMessages(node.name)));
    } else if (trimScreenText(*node.text) == "null") {
      findings.push_back(
          findingWithMessages("empty_text", DiagnosticSeverity::error, node, nullTextMessages(node.name)));
    }
  }
  return findings;
}

}  // namespace tovik::agent_tools
