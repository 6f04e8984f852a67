#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/painting/image.h"
#include "quillon/views/binding.h"

namespace quillon {

enum class PlatformKeyEventType { down, up, repeat };

struct PlatformKeyEvent {
  PlatformKeyEventType type = PlatformKeyEventType::down;
  int32_t keyCode = 0;   // the platform's logical key code
  int32_t scanCode = 0;  // the physical key
  std::string keyName;   // such as "A", "Backspace", "Return", "Keypad Enter", "F1"
  bool shift = false, control = false, alt = false, meta = false;
};

enum class MouseCursor { basic, click, text, forbidden, wait, progress, move, resizeLeftRight, resizeUpDown, precise, none };

// A real window on SDL2: frames are shown in it, and its pointer, key and resize events go to the binding.
class WindowHost {
 public:
  struct Options {
    std::string title = "Quillon";
    Size logicalSize{800, 600};
    double devicePixelRatio = 1;
    bool resizable = true;
  };
  // Null when no window can be opened (no display); `error` then says why.
  static std::unique_ptr<WindowHost> open(const Options& options, std::string* error = nullptr);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  WidgetsQuillonBinding& binding() { return *binding_; }
  int64_t viewId() const { return viewId_; }
  uint32_t windowId() const;
  void setRootView(ViewRef root);

  // Handles the events waiting for this window; false once the window was asked to close, was
  // destroyed, or lost its connection to the display. After a
  // shortcut (a key pressed with Control, Alt or Meta) that asked for a frame, the events behind
  // it wait for that frame: what the shortcut opens takes the keys typed after it only once drawn.
  bool processEvents();
  // Whether the connection to the window's display broke (the server ended, or dropped this client).
  bool connectionLost() const;
  // How many events `processEvents` has handled so far.
  std::uint64_t eventsHandled() const { return eventsHandled_; }
  // Whether events wait to be handled, after reading what the display has sent meanwhile.
  bool hasPendingEvents();
  // The descriptor the display's events arrive on; none when the display has none to wait on.
  std::optional<int> eventDescriptor() const;
  // The display the window is shown on; none when the video layer shows it on no real display.
  std::optional<std::string> displayName() const;
  // Runs a frame when one is scheduled and shows it; true when a frame was shown.
  bool pumpFrame();
  // The pixels now in the window (for checks).
  Image windowPixels() const;

  std::function<void(const PlatformKeyEvent&)> onKeyEvent;
  std::function<void(const std::string&)> onTextInput;
  void setCursor(MouseCursor cursor);
  void setClipboardText(const std::string& text);
  std::optional<std::string> clipboardText() const;
  void setTitle(const std::string& title);
  // Asks the window to close, as its close button does: `processEvents` answers false next.
  void requestClose();
  void maximize();

 private:
  WindowHost() = default;
  void handleEvent(const void* event);
  // Focus and minimising become the application's lifecycle states.
  void reportLifecycle(uint8_t windowEvent);
  void updateMetrics();
  void present();
  // Sends the pixels that changed since the last frame, or all of them when the window lost its content.
  void presentFrame(bool whole);

  struct Native;
  std::unique_ptr<Native> native_;
  std::unique_ptr<WidgetsQuillonBinding> ownedBinding_;
  WidgetsQuillonBinding* binding_ = nullptr;
  int64_t viewId_ = 0;
  double devicePixelRatio_ = 1;
  bool closed_ = false;
  int buttons_ = 0;
  int clipboardConnection_ = 0;
  std::uint64_t eventsHandled_ = 0;
  // A shortcut's frame is still to come: no further event is handled (nor reported waiting).
  bool heldForFrame_ = false;
};

}  // namespace quillon
