/*
 * Converts a key stroke between its text form, a keyboard event, a display label and an activator.
 * One table of key names serves both directions: parse and activator look a key up by name,
 * fromEvent finds the name by key. parse also accepts other spellings and orders, while write
 * gives one fixed form, so "Shift+Cmd+K" comes back as "meta+shift+k" and can be compared as text.
 */
#include "editor/core/keymap/key_stroke.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "quillon/embedding/key_mapping.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace {

struct KeyTableEntry {
  // Lower case, because parse lowers its input before the exact comparison in keyEntryNamed.
  std::string name;
  quillon::LogicalKeyboardKey key;
};

// Name to keyboard key; the order decides which name an event gets.
const std::vector<KeyTableEntry>& keyTable() {
  // Built on the first call and not changed afterwards, so the entry pointers that keyEntryNamed
  // hands out stay valid.
  static const std::vector<KeyTableEntry> table = [] {
    std::vector<KeyTableEntry> entries;
    for (char c = 'a'; c <= 'z'; ++c) entries.push_back({std::string(1, c), quillon::keys::letter(c)});
    for (char c = '0'; c <= '9'; ++c) entries.push_back({std::string(1, c), quillon::characterKey(c)});
    for (int n = 1; n <= 12; ++n) entries.push_back({"f" + std::to_string(n), quillon::keys::function(n)});
    namespace k = quillon::keys;
    entries.push_back({"space", k::space});
    entries.push_back({"enter", k::enter});
    entries.push_back({"escape", k::escape});
    entries.push_back({"tab", k::tab});
    entries.push_back({"backspace", k::backspace});
    entries.push_back({"delete", k::deleteKey});
    entries.push_back({"up", k::arrowUp});
    entries.push_back({"down", k::arrowDown});
    entries.push_back({"left", k::arrowLeft});
    entries.push_back({"right", k::arrowRight});
    // Punctuation goes by a word: "mod+slash" parses, "mod+/" does not.
    entries.push_back({"slash", quillon::characterKey('/')});
    entries.push_back({"comma", quillon::characterKey(',')});
    entries.push_back({"period", quillon::characterKey('.')});
    return entries;
  }();
  return table;
}

const KeyTableEntry* keyEntryNamed(const std::string& name) {
  for (const KeyTableEntry& entry : keyTable())
    if (entry.name == name) return &entry;
  return nullptr;
}

std::string keyStrokeTrimmedLower(const std::string& text) {
  // Taking unsigned char matters: std::isspace is undefined for negative char values, which bytes
  // outside ASCII can be.
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
  // The backward search stops at begin, so a text of blanks only gives an empty string instead of
  // a reversed range. Blanks inside stay: "mod + z" later yields the word "mod ", which parse
  // refuses.
  auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
  std::string lower(begin, end);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::vector<std::string> keyStrokeParts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further plus, find gives npos; min turns that into the text's end, so the last
    // part is taken and start moves past the size, ending the loop. Empty parts are dropped:
    // "mod++z" gives "mod" and "z".
    const std::size_t plus = std::min(text.find('+', start), text.size());
    if (plus > start) parts.push_back(text.substr(start, plus - start));
    start = plus + 1;
  }
  return parts;
}

std::string keyLabelOf(const std::string& key) {
  static const std::vector<std::pair<std::string, std::string>> labels = {
      {"space", "Space"}, {"enter", "↩"}, {"escape", "Esc"}, {"tab", "⇥"},  {"backspace", "⌫"},
      {"delete", "⌦"},    {"up", "↑"},    {"down", "↓"},     {"left", "←"}, {"right", "→"},
      {"slash", "/"},     {"comma", ","}, {"period", "."},
  };
  for (const auto& [name, label] : labels)
    if (name == key) return label;
  // Letters, digits and function keys have no row above and are shown in upper case: "f5" becomes
  // "F5".
  std::string upper = key;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::optional<KeyStroke> KeyStroke::parse(const std::string& text) {
  const std::vector<std::string> parts = keyStrokeParts(keyStrokeTrimmedLower(text));
  // The last part must be a key, so modifiers alone such as "mod+shift" give none. This check also
  // keeps parts.size() at one or more for the loop below.
  if (parts.empty() || !keyEntryNamed(parts.back())) return std::nullopt;
  KeyStroke stroke;
  stroke.key = parts.back();
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& word = parts[i];
    if (word == "mod")
      stroke.mod = true;
    else if (word == "meta" || word == "cmd")
      stroke.meta = true;
    else if (word == "ctrl" || word == "control")
      stroke.ctrl = true;
    else if (word == "alt" || word == "option")
      stroke.alt = true;
    else if (word == "shift")
      stroke.shift = true;
    else
      return std::nullopt;
  }
  return stroke;
}

std::optional<KeyStroke> KeyStroke::fromEvent(const quillon::KeyEvent& event,
                                              const quillon::HardwareKeyboard& keyboard) {
  // Only key-ups are dropped here; other kinds of event go on to the table.
  if (event.kind == quillon::KeyEventKind::up) return std::nullopt;
  for (const KeyTableEntry& entry : keyTable()) {
    // A modifier pressed by itself matches no row and so gives none; modifiers come from the
    // keyboard state, not from the event.
    if (entry.key != event.logicalKey) continue;
    KeyStroke stroke;
    stroke.key = entry.name;
    stroke.mod = keyboard.isControlPressed();
    stroke.meta = keyboard.isMetaPressed();
    stroke.alt = keyboard.isAltPressed();
    stroke.shift = keyboard.isShiftPressed();
    return stroke;
  }
  return std::nullopt;
}

std::string KeyStroke::write() const {
  std::string text;
  const auto add = [&text](bool set, const char* word) {
    if (set) text += std::string(word) + "+";
  };
  add(mod, "mod");
  add(meta, "meta");
  add(ctrl, "ctrl");
  add(alt, "alt");
  add(shift, "shift");
  return text + key;
}

std::string KeyStroke::label() const {
  std::string text;
  const auto add = [&text](bool set, const char* prefix) {
    if (set) text += std::string(prefix) + "+";
  };
  // Both flags mean the Control key, so a stroke with mod and ctrl set still shows "Ctrl" once.
  add(mod || ctrl, "Ctrl");
  add(meta, "Win");
  add(alt, "Alt");
  add(shift, "Shift");
  return text + keyLabelOf(key);
}

quillon::SingleActivator KeyStroke::activator() const {
  quillon::SingleActivator activator;
  // A stroke from parse or fromEvent has a key from the table; for one filled in by hand with
  // another name, trigger keeps its default.
  if (const KeyTableEntry* entry = keyEntryNamed(key)) activator.trigger = entry->key;
  activator.control = mod || ctrl;
  activator.meta = meta;
  activator.alt = alt;
  activator.shift = shift;
  return activator;
}

bool isPrimaryModifierPressed() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  // Without a binding there is no keyboard state to ask, and the answer is false.
  return binding && binding->focusManager().keyboard().isControlPressed();
}

}  // namespace tovik::editor
