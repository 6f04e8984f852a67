#include "agents/interface/agent_interface.h"

namespace tovik::agents {

SharedList<std::string> AgentInterface::availableModels() const {
  static const SharedList<std::string> models = shareList<std::string>({"default"});
  return models;
}

base::Future<void> AgentInterface::sendSystemTurn(const std::string& text,
                                                  const std::optional<std::string>&) {
  return sendMessage(text);
}

base::Future<AgentAnalysisResult> AgentInterface::analyzeCurrentFile() {
  return base::makeReadyFuture(AgentAnalysisResult{});
}

base::Future<void> AgentInterface::answerPickerMultiSelect(const std::vector<std::string>& options) {
  std::string joined;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += options[i];
  }
  return sendMessage(joined);
}

}  // namespace tovik::agents
