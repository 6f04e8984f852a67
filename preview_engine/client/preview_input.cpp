#include "preview_engine/client/preview_input.h"

#include <optional>
#include <string>

#include "base/text/utf8.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/keys/key_event.h"

namespace tovik::preview_engine {
namespace {

int previewInputInt(const quillon::EncodableValue& event, const char* key) {
  const quillon::EncodableValue* value = event.find(key);
  if (!value) return 0;
  if (const auto* small = value->get<int32_t>()) return *small;
  if (const auto* large = value->get<int64_t>()) return int(*large);
  return 0;
}

std::string previewInputText(const quillon::EncodableValue& event, const char* key) {
  const quillon::EncodableValue* value = event.find(key);
  const auto* text = value ? value->get<std::string>() : nullptr;
  return text ? *text : std::string();
}

// The character of a printable key that a code names: the studio sends a modified key as the
// code unit of its label (Control+1 as 49), a keyboard's punctuation keys have codes of their
// own. 45 is Insert, not the hyphen; the codes of named keys are read before this.
std::optional<char> previewInputPrintable(int virtualKey) {
  switch (virtualKey) {
    case 186: return ';';
    case 187: return '=';
    case 188: return ',';
    case 189: return '-';
    case 190: return '.';
    case 191: return '/';
    case 192: return '`';
    case 219: return '[';
    case 220: return '\\';
    case 221: return ']';
    case 222: return '\'';
    default: break;
  }
  if (virtualKey > 32 && virtualKey < 127 && virtualKey != 45) return char(virtualKey);
  return std::nullopt;
}

// The virtual key codes the studio sends for keys that type nothing.
std::optional<quillon::LogicalKeyboardKey> previewInputKey(int virtualKey) {
  namespace k = quillon::keys;
  switch (virtualKey) {
    case 8: return k::backspace;
    case 9: return k::tab;
    case 13: return k::enter;
    case 27: return k::escape;
    case 32: return k::space;
    case 33: return k::pageUp;
    case 34: return k::pageDown;
    case 35: return k::end;
    case 36: return k::home;
    case 37: return k::arrowLeft;
    case 38: return k::arrowUp;
    case 39: return k::arrowRight;
    case 40: return k::arrowDown;
    case 46: return k::deleteKey;
    case 160: return k::shiftLeft;
    case 161: return k::shiftRight;
    case 162: return k::controlLeft;
    case 163: return k::controlRight;
    case 164: return k::altLeft;
    case 165: return k::altRight;
    default: break;
  }
  if (virtualKey >= 65 && virtualKey <= 90) return k::letter(char('a' + (virtualKey - 65)));
  if (virtualKey >= 112 && virtualKey <= 123) return k::function(virtualKey - 111);
  if (const std::optional<char> typed = previewInputPrintable(virtualKey)) return quillon::characterKey(*typed);
  return std::nullopt;
}

void deliverPreviewPointer(quillon::HeadlessHost& host, const quillon::EncodableValue& event) {
  const std::string kind = previewInputText(event, "kind");
  quillon::PointerData data;
  data.viewId = host.viewId();
  data.pointerIdentifier = 1;
  data.physicalX = previewInputInt(event, "x");
  data.physicalY = previewInputInt(event, "y");
  data.buttons = previewInputInt(event, "buttons");
  if (kind == "move") {
    data.change = data.buttons ? quillon::PointerChange::move : quillon::PointerChange::hover;
  } else if (kind == "down") {
    data.change = quillon::PointerChange::down;
  } else if (kind == "up") {
    data.change = quillon::PointerChange::up;
  } else if (kind == "wheel") {
    data.change = quillon::PointerChange::scroll;
    // One notch of 120 is 100 device pixels of scroll, the way the studio measured it.
    data.scrollDeltaY = -previewInputInt(event, "wheelDelta") * 100.0 / 120.0;
  } else if (kind == "exit") {
    data.change = quillon::PointerChange::remove;
  } else {
    return;
  }
  host.binding().handlePointerDataPacket({{data}});
}

void deliverPreviewKey(quillon::HeadlessHost& host, PreviewInputState& state, const quillon::EncodableValue& event) {
  const std::string kind = previewInputText(event, "event");
  if (event.find("character")) {
    const auto unit = uint32_t(previewInputInt(event, "character"));
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      state.pendingHigh = unit;
      return;
    }
    uint32_t point = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (!state.pendingHigh) return;
      point = 0x10000 + ((state.pendingHigh - 0xD800) << 10) + (unit - 0xDC00);
    }
    state.pendingHigh = 0;
    std::string typed;
    base::appendCodePoint(typed, char32_t(point));
    host.sendText(typed);
    return;
  }
  const std::optional<quillon::LogicalKeyboardKey> key = previewInputKey(previewInputInt(event, "virtualKey"));
  if (!key) return;
  host.sendKey(kind == "up" ? quillon::KeyEventKind::up : quillon::KeyEventKind::down, *key);
}

}  // namespace

void deliverPreviewInput(quillon::HeadlessHost& host, PreviewInputState& state, const quillon::EncodableValue& event) {
  const std::string type = previewInputText(event, "type");
  if (type == "pointer") deliverPreviewPointer(host, event);
  if (type == "key") deliverPreviewKey(host, state, event);
}

}  // namespace tovik::preview_engine
