#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillon/gestures/pointer_event.h"
#include "quillon/keys/key_event.h"
#include "quillon/painting/image.h"
#include "quillon/views/binding.h"

namespace quillon {

// Renders a view tree at a given size and pixel ratio into an image, with no display.
class HeadlessHost {
 public:
  // Uses the process's binding, or makes one (owned by this host) when there is none.
  HeadlessHost(Size logicalSize, double devicePixelRatio = 1.0, int64_t viewId = 0);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  WidgetsQuillonBinding& binding() { return *binding_; }
  int64_t viewId() const { return viewId_; }

  void setRootView(ViewRef root);
  void resize(Size logicalSize, double devicePixelRatio);
  // Runs one frame.
  void pump();
  // The last frame, in physical pixels.
  const Image& frame() const { return binding_->lastFrame(viewId_); }
  // Shows `root`, runs a frame and gives the picture.
  Image render(ViewRef root);
  std::vector<uint8_t> encodePng() const { return frame().encodePng(); }

  // Pointer input at logical positions, as the platform would send it.
  void sendPointer(PointerChange change, Offset logicalPosition, int buttons = kPrimaryButton, int pointer = 1);
  void tap(Offset logicalPosition);

  // Keyboard input, as the platform would send it, to the focus system. The physical key is
  // the one the key sits on; `character` is what a down or repeat types.
  bool sendKey(KeyEventKind kind, const LogicalKeyboardKey& key, std::optional<std::string> character = std::nullopt);
  // A key pressed and released.
  void pressKey(const LogicalKeyboardKey& key);
  // Text that the platform's text input committed.
  bool sendText(const std::string& text);
  // The input method's text in composition, with its cursor (UTF-16 units into `text`).
  bool sendComposing(const std::string& text, int cursor);
  // Types each character as the keyboard would: a key down (letters only), the text, a key up.
  void typeText(const std::string& text);

 private:
  std::unique_ptr<WidgetsQuillonBinding> ownedBinding_;
  WidgetsQuillonBinding* binding_;
  int64_t viewId_;
};

}  // namespace quillon
