/*
 * Feeds made-up keyboard, pointer and text input into the running binding, so that the interface
 * reacts as it would to a user. Keys go to the focus manager, pointer events are sent as data
 * packets for the studio window's view, and text goes to the input client of the focused field.
 * Without a binding, pointer and key events are dropped silently, while the text functions return
 * false. Positions are given in logical pixels and scaled on dispatch.
 */
#include "editor/core/debug/debug_input_injection.h"

#include <cstdint>

#include "base/loop/event_loop.h"
#include "base/text/utf8.h"
#include "quillon/focus/focus_node.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/element.h"
#include "quillon/views/media_query.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {

namespace {

namespace keys = quillon::keys;
using quillon::PointerChange;

struct NamedDebugKey {
  const char* name;
  std::uint32_t usage;
  const quillon::LogicalKeyboardKey* logical;
};

// Names must be lower case, as resolveDebugKey compares them exactly. The order here is the order
// in which debugKeyNames() lists them.
const NamedDebugKey kNamedDebugKeys[] = {
    {"enter", 0x00070028, &keys::enter},       {"escape", 0x00070029, &keys::escape},
    {"backspace", 0x0007002a, &keys::backspace}, {"delete", 0x0007004c, &keys::deleteKey},
    {"tab", 0x0007002b, &keys::tab},           {"space", 0x0007002c, &keys::space},
    {"arrowup", 0x00070052, &keys::arrowUp},   {"arrowdown", 0x00070051, &keys::arrowDown},
    {"arrowleft", 0x00070050, &keys::arrowLeft}, {"arrowright", 0x0007004f, &keys::arrowRight},
};

// Above the ids of real devices, which count up from small numbers.
int nextDebugPointer = 1 << 20;

void dispatchDebugKey(const DebugKey& key, bool down) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  quillon::KeyEvent event;
  event.kind = down ? quillon::KeyEventKind::down : quillon::KeyEventKind::up;
  event.physicalKey = key.physical;
  event.logicalKey = key.logical;
  // Marks the event as not coming from a device.
  event.synthesized = true;
  binding->focusManager().handleKeyEvent(event);
}

// The view of the studio window: a window's view id is its native window's, seldom 0.
int64_t debugPointerView(quillon::WidgetsQuillonBinding& binding) {
  // The view id is found by going from the capture boundary's element to the ViewScope above it.
  // If either is missing, as before the window's content is mounted, the id falls back to 0.
  const quillon::Element* boundary = binding.buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey());
  const quillon::ViewScope* scope = boundary ? boundary->getInheritedViewOfExactType<quillon::ViewScope>() : nullptr;
  return scope ? scope->viewId() : 0;
}

void dispatchDebugPointer(PointerChange change, quillon::Offset position, int pointer, int buttons,
                          quillon::Offset scroll = {}) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  const int64_t view = debugPointerView(*binding);
  // Pointer packets carry physical pixels: at a ratio of 2, a logical position of (100, 50) is
  // sent as (200, 100). Scroll deltas are scaled in the same way, so both stay in one unit.
  double ratio = binding->pixelRatioForPointer(view);
  quillon::PointerData data;
  data.viewId = view;
  data.change = change;
  data.kind = quillon::PointerDeviceKind::mouse;
  data.pointerIdentifier = pointer;
  data.physicalX = position.dx * ratio;
  data.physicalY = position.dy * ratio;
  data.buttons = buttons;
  data.scrollDeltaX = scroll.dx * ratio;
  data.scrollDeltaY = scroll.dy * ratio;
  binding->handlePointerDataPacket({{data}});
}

void requestDebugFrame() {
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) binding->scheduler().scheduleFrame();
}

quillon::TextInputClient* focusedTextInputClient() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return nullptr;
  return quillon::textInputClientOf(binding->focusManager().primaryFocus());
}

}  // namespace

const std::vector<std::string>& debugKeyNames() {
  // Built on the first call and then shared, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& key : kNamedDebugKeys) out.emplace_back(key.name);
    return out;
  }();
  return names;
}

std::optional<DebugKey> resolveDebugKey(const std::string& name) {
  for (const auto& key : kNamedDebugKeys) {
    if (name == key.name) return DebugKey{{key.usage}, *key.logical};
  }
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    // 'a' is 97, so 458659 + 97 = 458756, which is 0x00070004; the other letters follow in order
    // up to 0x0007001d for 'z'.
    return DebugKey{{static_cast<std::uint32_t>(458659 + name[0])}, keys::letter(name[0])};
  }
  return std::nullopt;
}

// Sends a complete press, down and up, within the call. An unknown name returns false before any
// event goes out, so no modifier is left held.
bool injectKeyPress(const std::string& name, DebugKeyModifiers modifiers) {
  std::string lower = name;
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  std::optional<DebugKey> key = resolveDebugKey(lower);
  if (!key) return false;
  std::vector<DebugKey> held;
  if (modifiers.meta) held.push_back({{0x000700e3}, keys::metaLeft});
  if (modifiers.control) held.push_back({{0x000700e0}, keys::controlLeft});
  if (modifiers.shift) held.push_back({{0x000700e1}, keys::shiftLeft});
  if (modifiers.alt) held.push_back({{0x000700e2}, keys::altLeft});
  for (const auto& modifier : held) dispatchDebugKey(modifier, true);
  dispatchDebugKey(*key, true);
  dispatchDebugKey(*key, false);
  // Modifiers are released in reverse, as nested presses: meta+shift+z gives meta down, shift
  // down, z down, z up, shift up, meta up.
  for (auto it = held.rbegin(); it != held.rend(); ++it) dispatchDebugKey(*it, false);
  return true;
}

bool injectText(const std::string& text, bool replace) {
  quillon::TextInputClient* client = focusedTextInputClient();
  if (!client) return false;
  quillon::TextEditingValue current = client->currentValue();
  // Selection offsets count UTF-16 units, so the splice is done in UTF-16 and converted back
  // afterwards; cutting the UTF-8 text at those offsets could split a character.
  std::u16string units = base::toUtf16(current.text);
  std::u16string given = base::toUtf16(text);
  std::u16string next;
  std::size_t caret = 0;
  const auto& selection = current.selection;
  if (!replace && selection.isValid()) {
    // The base may lie after the extent in a backward selection, hence min and max; clamping to
    // the length keeps substr from throwing on a stale offset.
    std::size_t start = std::min<std::size_t>(std::min(selection.baseOffset, selection.extentOffset), units.size());
    std::size_t end = std::min<std::size_t>(std::max(selection.baseOffset, selection.extentOffset), units.size());
    // With "hello", a selection from 1 to 3 and "XY" given, this yields "h" + "XY" + "lo" =
    // "hXYlo" with the caret at 3. A collapsed selection simply inserts.
    next = units.substr(0, start) + given + units.substr(end);
    caret = start + given.size();
  } else {
    // When replacing, or with no valid selection, the given text becomes the field's whole
    // content.
    next = given;
    caret = given.size();
  }
  quillon::TextEditingValue value;
  value.text = base::fromUtf16(next);
  value.selection = quillon::TextSelection::collapsed(static_cast<int>(caret));
  client->updateEditingValue(std::move(value));
  return true;
}

bool injectSubmit(quillon::TextInputClientAction action) {
  quillon::TextInputClient* client = focusedTextInputClient();
  if (!client) return false;
  client->performAction(action);
  return true;
}

// Undoes UTF-8 that was read as Latin-1, where each byte became a character of its own. The two
// characters U+00C3 U+00A9 give the bytes C3 A9, valid UTF-8 for "é". A correct "é" gives the lone
// byte E9, which is invalid, so the text is returned unchanged, as is text with a code point above
// 255.
std::string repairMisencodedText(const std::string& text) {
  if (text.empty()) return text;
  std::u32string codePoints = base::toCodePoints(text);
  std::string bytes;
  for (char32_t c : codePoints) {
    if (c > 255) return text;
    bytes += static_cast<char>(static_cast<unsigned char>(c));
  }
  return base::isValidUtf8(bytes) ? bytes : text;
}

void injectTap(quillon::Offset position) {
  // A new id for each tap keeps its events apart from those of earlier taps and real devices.
  int pointer = nextDebugPointer++;
  dispatchDebugPointer(PointerChange::hover, position, pointer, 0);
  dispatchDebugPointer(PointerChange::down, position, pointer, quillon::kPrimaryButton);
  auto up = [position, pointer] {
    dispatchDebugPointer(PointerChange::up, position, pointer, 0);
    requestDebugFrame();
  };
  if (auto* loop = base::EventLoop::currentOrNull()) {
    // The release runs as a microtask, after the current work, so the press is handled as a
    // separate event first. Without a loop on this thread it follows immediately.
    loop->scheduleMicrotask(up);
  } else {
    up();
  }
}

void injectHover(quillon::Offset position) {
  // The id is fixed, so successive hovers move one pointer instead of adding new ones, and a later
  // call can take it away again.
  dispatchDebugPointer(PointerChange::hover, position, kDebugHoverPointer, 0);
  requestDebugFrame();
}

void injectScroll(quillon::Offset position, quillon::Offset delta) {
  int pointer = nextDebugPointer++;
  dispatchDebugPointer(PointerChange::hover, position, pointer, 0);
  dispatchDebugPointer(PointerChange::scroll, position, 0, 0, delta);
  requestDebugFrame();
}

// Down, moves and up all use pointer 0, which ties them into one drag, with the primary button
// held until the up. No frame is requested here; the caller paces the drag.
void injectDragPointer(PointerChange change, quillon::Offset position) {
  dispatchDebugPointer(change, position, 0, change == PointerChange::up ? 0 : quillon::kPrimaryButton);
}

}  // namespace tovik::editor
