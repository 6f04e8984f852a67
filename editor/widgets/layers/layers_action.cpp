/*
 * Recognises layer actions by prefix and verb, then passes the untouched string to the handler.
 */
#include "editor/widgets/layers/layers_action.h"

#include <string_view>

namespace tovik::editor {

bool handleLayersAction(const std::string& action, const std::function<void(const std::string&)>& handler) {
  constexpr std::string_view kArea = "layers:";
  if (action.compare(0, kArea.size(), kArea) != 0) return false;
  const std::string_view rest = std::string_view(action).substr(kArea.size());
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view verb = rest.substr(0, colon);
  if (verb != "select" && verb != "open") return false;
  // The return value says whether the action was recognised, so a missing handler still gives
  // true.
  if (handler) handler(action);
  return true;
}

}  // namespace tovik::editor
