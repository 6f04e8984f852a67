#pragma once

#include <optional>
#include <string>

namespace quillon {
struct KeyEvent;
class HardwareKeyboard;
}  // namespace quillon

namespace tovik::editor {

// A key chord as the keymap writes it: modifiers in the order mod, meta, ctrl, alt, shift, then
// the key name, joined by "+". "mod" is the Control key; "ctrl" is never set from an event.
struct StudioKeyStroke {
  std::string key;
  bool mod = false;
  bool meta = false;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;

  // None for keys outside the key table.
  static std::optional<StudioKeyStroke> fromEvent(const quillon::KeyEvent& event,
                                                  const quillon::HardwareKeyboard& keyboard);
  std::string write() const;
};

// The keys of a binding with its default keys ("toggleMode" "mod+e", "search" "mod+p").
std::string studioDefaultKeysOf(const std::string& bindingId);

// The stroke of a key-down that may be a shell hot key: Control, Meta or Alt held; else none.
std::optional<std::string> studioHotkeyStroke(const quillon::KeyEvent& event,
                                              const quillon::HardwareKeyboard& keyboard);

}  // namespace tovik::editor
