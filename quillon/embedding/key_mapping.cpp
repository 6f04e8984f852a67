/*
 * Translates keys in both directions between the window's reports and the toolkit's key types. For
 * a reported key, the name picks the logical key and the scan code passes through as the physical
 * one. The other two functions build the same kinds of value without a window event: characterKey
 * repeats the id scheme toKeyEvent falls back to, and physicalKeyFor works back from a logical key
 * to a scan code. The id base and the scan code numbering are therefore shared and must change
 * together.
 */
#include "quillon/embedding/key_mapping.h"

#include "quillon/keys/remote_keys.h"

#include <map>

namespace quillon {

KeyEvent toKeyEvent(const PlatformKeyEvent& p) {
  static const std::map<std::string, LogicalKeyboardKey> named = {
      {"Backspace", keys::backspace}, {"Escape", keys::escape},       {"Tab", keys::tab},
      {"Return", keys::enter},        {"Keypad Enter", keys::numpadEnter}, {"Space", keys::space},
      {"Up", keys::arrowUp},          {"Down", keys::arrowDown},     {"Left", keys::arrowLeft},
      {"Right", keys::arrowRight},    {"Left Shift", keys::shiftLeft}, {"Right Shift", keys::shiftRight},
      {"Left Ctrl", keys::controlLeft}, {"Right Ctrl", keys::controlRight}, {"Left Alt", keys::altLeft},
      {"Right Alt", keys::altRight},  {"Left GUI", keys::metaLeft},  {"Right GUI", keys::metaRight},
      {"Delete", keys::deleteKey},    {"Home", keys::home},          {"End", keys::end},
      {"PageUp", keys::pageUp},       {"PageDown", keys::pageDown},     {"Select", keys::select},
  };
  KeyEvent e;
  e.kind = p.type == PlatformKeyEventType::up ? KeyEventKind::up
           : p.type == PlatformKeyEventType::repeat ? KeyEventKind::repeat
                                                    : KeyEventKind::down;
  // Not translated, so it has to use the numbering of the table in physicalKeyFor, where enter is
  // 40.
  e.physicalKey = {uint32_t(p.scanCode)};
  const std::string& name = p.keyName;
  // Exact names come first, then single capitals, then F1 to F12. "F" alone is a letter because
  // the function branch needs two characters; "F13" fails its range and gets an id from its key
  // code.
  if (auto it = named.find(name); it != named.end()) {
    e.logicalKey = it->second;
  } else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    e.logicalKey = keys::letter(char(name[0] - 'A' + 'a'));
  } else if (name.size() >= 2 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string::npos &&
             std::stoi(name.substr(1)) >= 1 && std::stoi(name.substr(1)) <= 12) {
    e.logicalKey = keys::function(std::stoi(name.substr(1)));
  } else {
    // Not one of ours: keep it apart from every named key.
    e.logicalKey.keyId = 0x1100000000ULL + uint32_t(p.keyCode);
    e.logicalKey.keyLabel.assign(name.data(), name.size());
  }
  // A release carries no character, while a repeat carries it again, so a held key keeps typing.
  if (e.kind != KeyEventKind::up) {
    if (e.logicalKey == keys::space) e.character = " ";
    else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
      e.character = std::string(1, p.shift ? name[0] : char(name[0] - 'A' + 'a'));
  }
  return e;
}

LogicalKeyboardKey characterKey(char character) {
  // Through unsigned char, byte 0xE9 adds 0xE9; a signed char would widen to 0xFFFFFFE9 instead.
  return {0x1100000000ULL + uint32_t(static_cast<unsigned char>(character)), std::string(1, character)};
}

PhysicalKeyboardKey physicalKeyFor(const LogicalKeyboardKey& key) {
  // The window's scan codes (USB HID usages of the keyboard page).
  static const std::map<LogicalKeyboardKey, uint32_t> codes = {
      {keys::enter, 40},     {keys::escape, 41},     {keys::backspace, 42},   {keys::tab, 43},
      {keys::space, 44},     {keys::home, 74},       {keys::pageUp, 75},      {keys::deleteKey, 76},
      {keys::end, 77},       {keys::pageDown, 78},   {keys::arrowRight, 79},  {keys::arrowLeft, 80},
      {keys::arrowDown, 81}, {keys::arrowUp, 82},    {keys::numpadEnter, 88}, {keys::select, 119},  {keys::controlLeft, 224},
      {keys::shiftLeft, 225}, {keys::altLeft, 226},  {keys::metaLeft, 227},   {keys::controlRight, 228},
      {keys::shiftRight, 229}, {keys::altRight, 230}, {keys::metaRight, 231},
  };
  if (auto it = codes.find(key); it != codes.end()) return {it->second};
  // Letters run in sequence from 4, so 'c' gives 4 + 99 - 97 = 6.
  if (key.keyId >= 'a' && key.keyId <= 'z') return {uint32_t(4 + key.keyId - 'a')};
  // F1 to F12 take 58 to 69.
  for (int n = 1; n <= 12; ++n)
    if (key == keys::function(n)) return {uint32_t(57 + n)};
  // Keys without a place of ours still get one of their own, away from the keyboard page.
  return {0x10000u + uint32_t(key.keyId & 0xffff)};
}

}  // namespace quillon
