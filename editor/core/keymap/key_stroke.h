#pragma once

#include <optional>
#include <string>

namespace quillon {
struct KeyEvent;
struct SingleActivator;
class HardwareKeyboard;
}  // namespace quillon

namespace tovik::editor {

// One key with its modifiers, in the text form "mod+shift+z". "mod" is the primary modifier
// (the Control key here); "ctrl" also asks for Control but is only ever written by hand.
struct KeyStroke {
  std::string key;
  bool mod = false;
  bool meta = false;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;

  // None for an empty text, an unknown modifier word or a key outside the key table.
  static std::optional<KeyStroke> parse(const std::string& text);
  // None for a key outside the key table and for key-ups. Control held gives mod, never ctrl.
  static std::optional<KeyStroke> fromEvent(const quillon::KeyEvent& event,
                                            const quillon::HardwareKeyboard& keyboard);

  // Modifiers in the order mod, meta, ctrl, alt, shift, then the key, joined by "+".
  std::string write() const;
  // For display: "Ctrl+Shift+Z", "Ctrl+/".
  std::string label() const;
  quillon::SingleActivator activator() const;

  bool operator==(const KeyStroke&) const = default;
};

// Whether the Control key is held now, by the window's keyboard state.
bool isPrimaryModifierPressed();

}  // namespace tovik::editor
