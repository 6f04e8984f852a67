/*
 * Maps one pointer or key request to a list of event maps, where an empty list means nothing is to
 * be delivered. Pointer requests are told apart by kind and share one map builder, to which wheel
 * and button events append their extra field. Key requests carrying text become one event per
 * UTF-16 unit, and the rest fall back to the virtual key.
 */
#include "native/guesthost/input/guest_input.h"

#include <cmath>

namespace tovik::guesthost {
namespace {

const char* guestInputButtonName(int32_t buttons) {
  if (buttons & 2) return "secondary";
  if (buttons & 4) return "middle";
  return "primary";
}

// Tests the bits in the same order as guestInputButtonName, so the bit and the name in one event
// agree; 6 gives 2 and secondary, 0 gives 1 and primary.
int32_t guestInputButtonBit(int32_t buttons) {
  if (buttons & 2) return 2;
  if (buttons & 4) return 4;
  return 1;
}

// UTF-8 to UTF-16 code units; empty when the text is not valid UTF-8.
std::u16string guestInputUtf16(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = uint8_t(text[i]);
    uint32_t point;
    size_t length;
    if (lead < 0x80) {
      point = lead;
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      point = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      point = lead & 0x0F;
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      point = lead & 0x07;
      length = 4;
    } else {
      return {};
    }
    if (i + length > text.size()) return {};
    for (size_t k = 1; k < length; ++k) {
      const auto next = uint8_t(text[i + k]);
      if ((next & 0xC0) != 0x80) return {};
      point = point << 6 | (next & 0x3F);
    }
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {};
    if (point >= 0x10000) {
      // U+1F600 leaves 0xF600 here, whose upper ten bits give 0xD83D and lower ten 0xDE00.
      point -= 0x10000;
      out.push_back(char16_t(0xD800 + (point >> 10)));
      out.push_back(char16_t(0xDC00 + (point & 0x3FF)));
    } else {
      out.push_back(char16_t(point));
    }
    i += length;
  }
  return out;
}

quillon::EncodableMap guestPointerEvent(const char* kind, int32_t x, int32_t y, int32_t buttons) {
  return {{"type", "pointer"}, {"kind", kind}, {"x", x}, {"y", y}, {"buttons", int32_t(buttons & 7)}};
}

}  // namespace

std::optional<int16_t> wheelDelta(double scroll) {
  const double scaled = -scroll * 120.0 / 100.0;
  const auto delta = int16_t(uint16_t(uint64_t(std::lround(scaled))));
  // A scroll of 100 gives -120. One of 0.2 scales to -0.24 and rounds to 0, so the sign of the
  // scaled value decides on -1 below.
  if (delta != 0) return delta;
  if (scaled == 0) return std::nullopt;
  return int16_t(scaled > 0 ? 1 : -1);
}

quillon::EncodableList pointerInputEvents(const std::string& kind, int32_t x, int32_t y, int32_t buttons,
                                          double scroll) {
  if (kind == "move" || kind == "enter") return {guestPointerEvent("move", x, y, buttons)};
  if (kind == "exit") return {quillon::EncodableMap{{"type", "pointer"}, {"kind", "exit"}}};
  if (kind == "wheel") {
    const std::optional<int16_t> delta = wheelDelta(scroll);
    if (!delta) return {};
    quillon::EncodableMap event = guestPointerEvent("wheel", x, y, buttons);
    event.emplace_back("wheelDelta", int32_t(*delta));
    return {event};
  }
  if (kind == "down" || kind == "up") {
    const int32_t bit = guestInputButtonBit(buttons);
    // The changed button is forced into the state the event reports: down with 0 sends 1, up with
    // 3 drops bit 2 and sends 1.
    const int32_t held = kind == "down" ? (buttons | bit) : (buttons & ~bit);
    quillon::EncodableMap event = guestPointerEvent(kind.c_str(), x, y, held);
    event.emplace_back("button", guestInputButtonName(buttons));
    return {event};
  }
  return {};
}

quillon::EncodableList keyInputEvents(const std::string& type, int32_t virtualKey, const std::string& character) {
  if (type != "down" && type != "up") return {};
  const std::u16string units = guestInputUtf16(character);
  quillon::EncodableList events;
  if (!units.empty()) {
    // Text is delivered whole on the down event, so its release sends nothing.
    if (type == "up") return {};
    for (char16_t unit : units) {
      events.push_back(quillon::EncodableMap{{"type", "key"}, {"event", "down"}, {"character", int32_t(unit)}});
    }
    return events;
  }
  if (virtualKey == 0) return {};
  return {quillon::EncodableMap{{"type", "key"}, {"event", type}, {"virtualKey", virtualKey}}};
}

}  // namespace tovik::guesthost
