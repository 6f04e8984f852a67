#include "preview_engine/embedded_quillon/view/windows_virtual_key.h"

#include <map>

namespace tovik::preview_engine {

int32_t windowsVirtualKey(const quillon::LogicalKeyboardKey& key) {
  static const std::map<std::string, int32_t> kTable = {
      {"Backspace", 8},    {"Tab", 9},         {"Enter", 13},        {"Numpad Enter", 13}, {"Caps Lock", 20},
      {"Escape", 27},      {"Page Up", 33},    {"Page Down", 34},    {"End", 35},          {"Home", 36},
      {"Arrow Left", 37},  {"Arrow Up", 38},   {"Arrow Right", 39},  {"Arrow Down", 40},   {"Insert", 45},
      {"Delete", 46},      {"Shift Left", 160}, {"Shift Right", 161}, {"Control Left", 162}, {"Control Right", 163},
      {"Alt Left", 164},   {"Alt Right", 165}};
  const auto found = kTable.find(key.keyLabel);
  if (found != kTable.end()) return found->second;
  const std::string& label = key.keyLabel;
  if (label.size() >= 2 && label.size() <= 3 && label[0] == 'F' && label[1] >= '1' && label[1] <= '9') {
    const int number = std::stoi(label.substr(1));
    if (number >= 1 && number <= 12 && std::to_string(number) == label.substr(1)) return 111 + number;
  }
  return 0;
}

std::optional<RelayedKey> relayedKey(const quillon::KeyEvent& event, bool modifierHeld) {
  const bool press = event.kind != quillon::KeyEventKind::up;
  const std::string type = press ? "down" : "up";
  int32_t code = windowsVirtualKey(event.logicalKey);
  if (code != 0) return RelayedKey{std::nullopt, type, code};
  if (modifierHeld) {
    const std::string& label = event.logicalKey.keyLabel;
    // One character in UTF-8 that fits one UTF-16 unit: one to three bytes, one lead byte.
    const bool single = !label.empty() && (label.size() == 1 || ((uint8_t(label[0]) & 0xC0) == 0xC0 &&
                                                                  label.size() <= 3 && uint8_t(label[0]) < 0xF0));
    if (!single) return std::nullopt;
    uint32_t unit = uint8_t(label[0]);
    if (label.size() == 2) unit = (unit & 0x1F) << 6 | (uint8_t(label[1]) & 0x3F);
    if (label.size() == 3) unit = (unit & 0x0F) << 12 | (uint8_t(label[1]) & 0x3F) << 6 | (uint8_t(label[2]) & 0x3F);
    return RelayedKey{std::nullopt, type, int32_t(unit)};
  }
  if (!press || !event.character || event.character->empty()) return std::nullopt;
  return RelayedKey{event.character, type, 0};
}

}  // namespace tovik::preview_engine
