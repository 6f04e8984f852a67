/*
 * Drives a binding without a display: it registers a view by its metrics, runs frames on request
 * and feeds in pointer, key and text input. Callers give logical sizes and positions, which are
 * turned into physical pixels here. A new root reaches frame() only once pump() has run, the order
 * that render() follows.
 */
#include "quillon/embedding/headless_host.h"

#include <cmath>

#include "base/text/utf8.h"
#include "quillon/embedding/key_mapping.h"

namespace quillon {

HeadlessHost::HeadlessHost(Size logicalSize, double devicePixelRatio, int64_t viewId) : viewId_(viewId) {
  // An existing binding is borrowed through a bare pointer, so this host must not outlive it.
  binding_ = WidgetsQuillonBinding::instance();
  if (!binding_) {
    ownedBinding_ = std::make_unique<WidgetsQuillonBinding>();
    binding_ = ownedBinding_.get();
  }
  PlatformViewMetrics m;
  m.viewId = viewId;
  // Physical sizes are whole pixels: a width of 100.5 at a ratio of 1.5 gives 150.75 and becomes
  // 151.
  m.physicalSize = {std::round(logicalSize.width * devicePixelRatio), std::round(logicalSize.height * devicePixelRatio)};
  m.devicePixelRatio = devicePixelRatio;
  binding_->addView(m);
}

HeadlessHost::~HeadlessHost() {
  // An owned binding is destroyed with this host; a borrowed one lives on and must let go of the
  // view.
  if (!ownedBinding_) binding_->removeView(viewId_);
}

void HeadlessHost::setRootView(ViewRef root) { binding_->attachRootView(viewId_, std::move(root)); }

void HeadlessHost::resize(Size logicalSize, double devicePixelRatio) {
  // Starting from a copy of the current metrics keeps the fields that a resize does not set.
  PlatformViewMetrics m = *binding_->viewMetrics(viewId_);
  m.physicalSize = {std::round(logicalSize.width * devicePixelRatio), std::round(logicalSize.height * devicePixelRatio)};
  m.devicePixelRatio = devicePixelRatio;
  binding_->updateViewMetrics(m);
}

void HeadlessHost::pump() { binding_->drawFrame(); }

Image HeadlessHost::render(ViewRef root) {
  setRootView(std::move(root));
  pump();
  return frame();
}

void HeadlessHost::sendPointer(PointerChange change, Offset p, int buttons, int pointer) {
  const double ratio = binding_->viewMetrics(viewId_)->devicePixelRatio;
  PointerData d;
  d.viewId = viewId_;
  d.change = change;
  d.pointerIdentifier = pointer;
  d.physicalX = p.dx * ratio;
  d.physicalY = p.dy * ratio;
  // A release reports no buttons held, whatever the caller passed.
  d.buttons = change == PointerChange::up ? 0 : buttons;
  binding_->handlePointerDataPacket({{d}});
}

void HeadlessHost::tap(Offset p) {
  sendPointer(PointerChange::down, p);
  sendPointer(PointerChange::up, p);
}

bool HeadlessHost::sendKey(KeyEventKind kind, const LogicalKeyboardKey& key, std::optional<std::string> character) {
  KeyEvent e;
  e.kind = kind;
  e.logicalKey = key;
  e.physicalKey = physicalKeyFor(key);
  if (kind != KeyEventKind::up) e.character = std::move(character);
  return binding_->focusManager().handleKeyEvent(e);
}

void HeadlessHost::pressKey(const LogicalKeyboardKey& key) {
  sendKey(KeyEventKind::down, key);
  sendKey(KeyEventKind::up, key);
}

bool HeadlessHost::sendText(const std::string& text) {
  return binding_->focusManager().handleTextInput({TextInputEventKind::commit, text, 0});
}

bool HeadlessHost::sendComposing(const std::string& text, int cursor) {
  return binding_->focusManager().handleTextInput({TextInputEventKind::composing, text, cursor});
}

void HeadlessHost::typeText(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = at;
    // Decoding moves `at` past the code point, so the substring below holds all of its bytes.
    const char32_t c = base::decodeCodePoint(text, at);
    const std::string character = text.substr(begin, at - begin);
    std::optional<LogicalKeyboardKey> key;
    // "A" is sent as the key for "a" with "A" as its character. Characters other than these
    // letters and the space have no key and go in as text alone.
    if (c >= 'a' && c <= 'z') key = keys::letter(char(c));
    else if (c >= 'A' && c <= 'Z') key = keys::letter(char(c - 'A' + 'a'));
    else if (c == ' ') key = keys::space;
    // A key the focus system takes (a shortcut) types nothing, as on a real keyboard.
    const bool taken = key && sendKey(KeyEventKind::down, *key, character);
    if (!taken) sendText(character);
    // The key is released even when its press was taken, so that no key is left held down.
    if (key) sendKey(KeyEventKind::up, *key);
  }
}

}  // namespace quillon
