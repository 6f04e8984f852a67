/*
 * Maps billing issues and model ids to the names that the chat documents show.
 */
#include "editor/core/chat/chat_panel_model.h"

#include <cctype>

namespace tovik::editor {

const char* billingIssueName(agents::AgentBillingIssue issue) {
  switch (issue) {
    case agents::AgentBillingIssue::outOfCredits:
      return "outOfCredits";
    case agents::AgentBillingIssue::signedOut:
      return "signedOut";
    case agents::AgentBillingIssue::unavailable:
      return "unavailable";
  }
  // Reached only by a value outside the named enumerators.
  return "unavailable";
}

std::string agentModelLabel(const std::string& modelId) {
  if (modelId == "deepseek-v4-flash") return "Flash";
  if (modelId == "deepseek-v4-pro") return "Pro";
  if (modelId.empty()) return "";
  std::string label = modelId;
  // toupper is undefined for negative values other than EOF, hence the unsigned char cast;
  // "other-model" becomes "Other-model".
  label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}

}  // namespace tovik::editor
