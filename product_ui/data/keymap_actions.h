#pragma once

#include <string>

namespace tovik::editor {
class KeymapController;
}

namespace tovik::product_ui {

// The "keymap:" actions of the key map rows: "capture:" + id, "cancel", "reset:" + id and
// "clear-error". False for anything else.
bool handleKeymapAction(const std::string& action, editor::KeymapController& keymap);

}  // namespace tovik::product_ui
