#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quillon/keys/key_event.h"

namespace tovik::preview_engine {

// The virtual-key code the guest host expects for a key that types nothing; 0 for the rest.
int32_t windowsVirtualKey(const quillon::LogicalKeyboardKey& key);

struct RelayedKey {
  std::optional<std::string> character;
  std::string type;
  int32_t virtualKey = 0;
  bool operator==(const RelayedKey&) const = default;
};

// What a key event sends to the guest: codes from the table, a held modifier's label as a
// code, else the typed character on a press. None when nothing is sent.
std::optional<RelayedKey> relayedKey(const quillon::KeyEvent& event, bool modifierHeld);

}  // namespace tovik::preview_engine
