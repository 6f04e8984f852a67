/*
 * Turns the pointer, key and text events of a view into calls on the guest engine. Pointer events
 * pass straight through, while keys keep state: `held_` lists the codes the guest was told are
 * down, and `sentByKey_` the character carried by the latest press. For one keystroke `key` has to
 * run before `text`, which uses that character to recognise text already sent.
 */
#include "preview_engine/embedded_quillon/view/guest_input_relay.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/view/windows_virtual_key.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/binding.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"

namespace tovik::preview_engine {

quillon::ViewRef relayGuestPointer(std::shared_ptr<EmbeddedQuillonEngine> engine, quillon::ViewRef child,
                                   std::function<double()> pixelRatio, std::function<void()> onDown) {
  // The lambda shares ownership of the engine, so the handle stays alive as long as a listener
  // holds a copy.
  const auto relay = [engine, pixelRatio](const char* kind, const quillon::PointerEvent& event,
                                          int buttons = 0, double scroll = 0) {
    (void)engine->sendPointer(event.localPosition, buttons, kind, pixelRatio ? pixelRatio() : 1.0, scroll);
  };
  auto listener = std::make_shared<quillon::Listener>(std::move(child));
  listener->behavior = quillon::HitTestBehavior::opaque;
  listener->onPointerDown = [relay, onDown](const quillon::PointerEvent& event) {
    if (onDown) onDown();
    relay("down", event, event.buttons);
  };
  listener->onPointerMove = [relay](const quillon::PointerEvent& event) {
    relay("move", event, event.buttons);
  };
  listener->onPointerUp = [relay](const quillon::PointerEvent& event) { relay("up", event, event.buttons); };
  // A cancelled press is sent as "up" with no buttons, so the guest does not go on believing one
  // is pressed.
  listener->onPointerCancel = [relay](const quillon::PointerEvent& event) { relay("up", event); };
  listener->onPointerScroll = [relay](const quillon::PointerEvent& event) {
    relay("wheel", event, 0, event.scrollDelta.dy);
  };
  auto hover = std::make_shared<quillon::MouseRegion>(listener);
  hover->opaque = false;
  hover->onEnter = [relay](const quillon::PointerEvent& event) { relay("enter", event); };
  hover->onExit = [relay](const quillon::PointerEvent& event) { relay("exit", event); };
  // Hovering has no kind of its own: it is a "move" with buttons 0, while a drag is a "move" with
  // the pressed buttons.
  hover->onHover = [relay](const quillon::PointerEvent& event) { relay("move", event); };
  return hover;
}

namespace {

// The window's text repeats the press's character, in the other case of a letter under Caps Lock.
bool sameTypedCharacter(const std::string& sent, const std::string& typed) {
  if (sent.size() != typed.size()) return false;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    // The casts are needed because std::tolower is undefined for negative values, which bytes
    // above 127 are where char is signed. "a" matches "A", but not "b".
    if (std::tolower(static_cast<unsigned char>(sent[i])) != std::tolower(static_cast<unsigned char>(typed[i])))
      return false;
  }
  return true;
}

bool guestChordModifierHeld() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  // Without a binding there is no keyboard state to read, and the modifiers count as not held.
  if (!binding) return false;
  const quillon::HardwareKeyboard& keyboard = binding->focusManager().keyboard();
  return keyboard.isControlPressed() || keyboard.isAltPressed() || keyboard.isMetaPressed();
}

}  // namespace

quillon::KeyEventResult GuestKeyRelay::key(const EmbeddedQuillonEngine& engine,
                                           const quillon::KeyEvent& event) {
  const std::uint64_t key = event.logicalKey.keyId;
  const auto heldAt =
      std::find_if(held_.begin(), held_.end(), [key](const auto& entry) { return entry.first == key; });
  if (event.kind == quillon::KeyEventKind::up) {
    // The release names the code the press sent, so a chord's key released after its modifier
    // still lets go of it; a key the guest never got pressed is not released there.
    if (heldAt == held_.end()) return quillon::KeyEventResult::ignored;
    // Copied before the erase, which invalidates the iterator.
    const std::int32_t code = heldAt->second;
    held_.erase(heldAt);
    (void)engine.sendKey(std::nullopt, "up", code);
    return quillon::KeyEventResult::handled;
  }
  const std::optional<RelayedKey> relayed = relayedKey(event, guestChordModifierHeld());
  // Overwritten by every press, also one that is not relayed, so that text is not compared with
  // the character of an older press.
  sentByKey_ = relayed ? relayed->character : std::nullopt;
  if (!relayed) return quillon::KeyEventResult::ignored;
  // Only a nonzero code is entered in `held_`. With code 0 the event goes out as relayedKey()
  // built it, and no release follows later.
  if (relayed->virtualKey != 0) {
    press(engine, key, relayed->virtualKey);
  } else {
    (void)engine.sendKey(relayed->character, relayed->type, relayed->virtualKey);
  }
  return quillon::KeyEventResult::handled;
}

// Keeps at most one entry for a logical key. If it is held with code 65 and repeats with 66, the
// guest gets "up" 65, then "down" 66, and 66 is what stays held. A repeat with 65 sends another
// "down" and leaves the list as it is.
void GuestKeyRelay::press(const EmbeddedQuillonEngine& engine, std::uint64_t key, std::int32_t virtualKey) {
  const auto heldAt =
      std::find_if(held_.begin(), held_.end(), [key](const auto& entry) { return entry.first == key; });
  // A repeat under another modifier sends another code: the one held before is let go first.
  if (heldAt != held_.end() && heldAt->second != virtualKey) {
    (void)engine.sendKey(std::nullopt, "up", heldAt->second);
    held_.erase(heldAt);
  }
  if (std::none_of(held_.begin(), held_.end(), [key](const auto& entry) { return entry.first == key; }))
    held_.emplace_back(key, virtualKey);
  (void)engine.sendKey(std::nullopt, "down", virtualKey);
}

void GuestKeyRelay::releaseAll(const EmbeddedQuillonEngine& engine) {
  sentByKey_.reset();
  std::vector<std::pair<std::uint64_t, std::int32_t>> held;
  // Emptying `held_` before sending means that a second call finds nothing to release, as when
  // focus loss is followed by the view's end.
  held.swap(held_);
  for (auto entry = held.rbegin(); entry != held.rend(); ++entry)
    (void)engine.sendKey(std::nullopt, "up", entry->second);
}

bool GuestKeyRelay::text(const EmbeddedQuillonEngine& engine, const quillon::TextInputEvent& event) {
  // Text that is not yet committed is left alone and does not use up `sentByKey_`, which the
  // commit still needs.
  if (event.kind != quillon::TextInputEventKind::commit || event.text.empty()) return false;
  // If the press sent "a" and the window then commits "A", the text counts as a repeat: it is not
  // sent, yet reported as taken.
  const bool repeated = sentByKey_ && sameTypedCharacter(*sentByKey_, event.text);
  // The character excuses one commit only; a further commit of the same letter without a new press
  // is sent as text.
  sentByKey_.reset();
  if (repeated || guestChordModifierHeld()) return true;
  (void)engine.sendKey(event.text, "down", 0);
  return true;
}

}  // namespace tovik::preview_engine
