#pragma once

#include <string>

namespace quillon {
struct KeyEvent;
class HardwareKeyboard;
}  // namespace quillon

namespace tovik::editor {

class KeymapController;

// Whether a key-down is the shell command's hot key: the key map's keys for its commands, and
// Control+Shift+F for find in files, which the key map does not list. Only strokes with Control,
// Meta or Alt held count, so typing never runs a command.
bool studioHotkeyPressed(const std::string& command, const KeymapController& keymap,
                         const quillon::KeyEvent& event, const quillon::HardwareKeyboard& keyboard);

}  // namespace tovik::editor
