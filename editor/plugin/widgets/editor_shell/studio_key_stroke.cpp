/*
 * Turns key events into chord text such as "mod+shift+f", the same form the default bindings use,
 * so that the two compare as plain strings. The key's name comes from a lookup, the modifiers from
 * the keyboard's current state, and write() joins them in a fixed order. studioHotkeyStroke
 * filters events before and after that step.
 */
#include "editor/plugin/widgets/editor_shell/studio_key_stroke.h"

#include <vector>

#include "quillon/keys/key_event.h"

namespace tovik::editor {
namespace {

std::optional<std::string> studioKeyNameOf(const quillon::LogicalKeyboardKey& key) {
  for (char c = 'a'; c <= 'z'; ++c)
    if (key == quillon::keys::letter(c)) return std::string(1, c);
  for (int n = 1; n <= 12; ++n)
    if (key == quillon::keys::function(n)) return "f" + std::to_string(n);
  namespace k = quillon::keys;
  // Both Enter keys share one name, so a binding cannot tell them apart.
  const std::vector<std::pair<const quillon::LogicalKeyboardKey*, const char*>> named = {
      {&k::enter, "enter"},       {&k::numpadEnter, "enter"}, {&k::escape, "escape"},     {&k::tab, "tab"},
      {&k::space, "space"},       {&k::backspace, "backspace"}, {&k::deleteKey, "delete"}, {&k::arrowUp, "up"},
      {&k::arrowDown, "down"},    {&k::arrowLeft, "left"},    {&k::arrowRight, "right"},   {&k::home, "home"},
      {&k::end, "end"},           {&k::pageUp, "pageup"},     {&k::pageDown, "pagedown"},
  };
  for (const auto& [candidate, name] : named)
    if (key == *candidate) return std::string(name);
  // Digits and punctuation come by their label.
  if (key.keyLabel.size() == 1) {
    // A one-character label outside this set, such as "+", gives no name and so no stroke; "+" is
    // also the separator in written chords.
    const char c = key.keyLabel[0];
    if ((c >= '0' && c <= '9') || std::string(",./;'[]\\-=`").find(c) != std::string::npos) return key.keyLabel;
  }
  return std::nullopt;
}

}  // namespace

std::optional<StudioKeyStroke> StudioKeyStroke::fromEvent(const quillon::KeyEvent& event,
                                                          const quillon::HardwareKeyboard& keyboard) {
  const std::optional<std::string> name = studioKeyNameOf(event.logicalKey);
  if (!name) return std::nullopt;
  StudioKeyStroke stroke;
  stroke.key = *name;
  stroke.mod = keyboard.isControlPressed();
  stroke.meta = keyboard.isMetaPressed();
  stroke.alt = keyboard.isAltPressed();
  stroke.shift = keyboard.isShiftPressed();
  return stroke;
}

// The order of the calls is part of the format: Control, Shift and F give "mod+shift+f", never
// "shift+mod+f".
std::string StudioKeyStroke::write() const {
  std::string text;
  auto add = [&](bool held, const char* name) {
    if (held) text += std::string(name) + "+";
  };
  add(mod, "mod");
  add(meta, "meta");
  add(ctrl, "ctrl");
  add(alt, "alt");
  add(shift, "shift");
  return text + key;
}

// These must be spelled exactly as write() would give them, since the same chord in another order
// is a different string.
std::string studioDefaultKeysOf(const std::string& bindingId) {
  if (bindingId == "toggleMode") return "mod+e";
  if (bindingId == "search") return "mod+p";
  // Find in files from anywhere in the window, as the code editor takes it when focused.
  if (bindingId == "findInFiles") return "mod+shift+f";
  return "";
}

std::optional<std::string> studioHotkeyStroke(const quillon::KeyEvent& event,
                                              const quillon::HardwareKeyboard& keyboard) {
  // Other kinds of event give nothing, so releasing a chord does not count as pressing it again.
  if (event.kind != quillon::KeyEventKind::down) return std::nullopt;
  const std::optional<StudioKeyStroke> stroke = StudioKeyStroke::fromEvent(event, keyboard);
  // Shift alone is not enough, which leaves typed capitals and a bare F5 to others, while Alt with
  // F5 gives "alt+f5".
  if (!stroke || !(stroke->mod || stroke->meta || stroke->alt)) return std::nullopt;
  return stroke->write();
}

}  // namespace tovik::editor
