#include "product_ui/data/keymap_actions.h"

#include "editor/core/keymap/keymap_controller.h"

namespace tovik::product_ui {

bool handleKeymapAction(const std::string& action, editor::KeymapController& keymap) {
  static const std::string kPrefix = "keymap:";
  if (action.rfind(kPrefix, 0) != 0) return false;
  const std::string rest = action.substr(kPrefix.size());
  const auto colon = rest.find(':');
  const std::string verb = rest.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : rest.substr(colon + 1);
  if (verb == "capture") {
    keymap.startCapture(argument);
  } else if (verb == "cancel") {
    keymap.cancelCapture();
  } else if (verb == "reset") {
    keymap.reset(argument);
  } else if (verb == "clear-error") {
    keymap.clearError();
  } else {
    return false;
  }
  return true;
}

}  // namespace tovik::product_ui
