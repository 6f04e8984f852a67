/*
 * Folds a frame's script errors into one finding that quotes the first and counts the rest.
 */
#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkWebScriptError(const ScreenModel& model) {
  std::vector<std::string> errors;
  // The browser's resize observer warning is harmless.
  for (const std::string& error : model.scriptErrors)
    if (error.find("ResizeObserver loop") == std::string::npos) errors.push_back(error);
  // A finding must carry a node, so front() below needs a list that is not empty.
  if (errors.empty() || model.nodes.empty()) return {};
  // Three errors left after the filter give " (+2 more)", and a single one adds nothing.
  const std::string more = errors.size() >= 2 ? " (+" + std::to_string(errors.size() - 1) + " more)" : "";
  return {findingWithMessages("web_script_error", DiagnosticSeverity::error, model.nodes.front(),
                              webScriptErrorMessages(errors.front(), more))};
}

}  // namespace tovik::agent_tools
