#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {

std::vector<Finding> checkWebScriptError(const ScreenModel& model) {
  std::vector<std::string> errors;
  // The browser's resize observer warning is harmless.
  for (const std::string& error : model.scriptErrors)
    if (error.find("ResizeObserver loop") == std::string::npos) errors.push_back(error);
  if (errors.empty() || model.nodes.empty()) return {};
  const std::string more = errors.size() >= 2 ? " (+" + std::to_string(errors.size() - 1) + " more)" : "";
  return {{"web_script_error", DiagnosticSeverity::error, model.nodes.front(),
           "The page's script threw: " + errors.front() + more +
               ". Nothing reactive runs after that — the frame shows the server seed (the widest band, every "
               "conditional as it was written), not the live page. Fix the error before reading anything else off "
               "this frame.",
           "Скрипт страницы упал: " + errors.front() + more +
               ". После этого ничего реактивного не работает — кадр показывает серверный сид (самую широкую полосу, "
               "каждое условие как написано), а не живую страницу. Сначала ошибка, потом всё остальное на этом "
               "кадре."}};
}

}  // namespace tovik::agent_tools
