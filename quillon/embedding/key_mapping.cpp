#include "quillon/embedding/key_mapping.h"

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
  };
  KeyEvent e;
  e.kind = p.type == PlatformKeyEventType::up ? KeyEventKind::up
           : p.type == PlatformKeyEventType::repeat ? KeyEventKind::repeat
                                                    : KeyEventKind::down;
  e.physicalKey = {uint32_t(p.scanCode)};
  const std::string& name = p.keyName;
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
  if (e.kind != KeyEventKind::up) {
    if (e.logicalKey == keys::space) e.character = " ";
    else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
      e.character = std::string(1, p.shift ? name[0] : char(name[0] - 'A' + 'a'));
  }
  return e;
}

}  // namespace quillon
