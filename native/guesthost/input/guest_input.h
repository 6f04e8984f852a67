#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quillon/services/encodable_value.h"

namespace tovik::guesthost {

// Turns the studio's "sendPointer" and "sendKey" into the input events the guest's binding
// receives, as a list of maps; empty when nothing is sent. Pointer events:
// {"type": "pointer", "kind": "move" | "exit" | "down" | "up" | "wheel", "x", "y" (device
// pixels), "buttons", "button": "primary" | "secondary" | "middle", "wheelDelta"}.
// Key events: {"type": "key", "event": "down" | "up", "character": one UTF-16 unit} or
// {"type": "key", "event": ..., "virtualKey"}.
quillon::EncodableList pointerInputEvents(const std::string& kind, int32_t x, int32_t y, int32_t buttons,
                                          double scroll);
quillon::EncodableList keyInputEvents(const std::string& type, int32_t virtualKey, const std::string& character);

// -scroll × 120 / 100 rounded; a non-zero scroll moves at least one unit; none for zero.
std::optional<int16_t> wheelDelta(double scroll);

}  // namespace tovik::guesthost
