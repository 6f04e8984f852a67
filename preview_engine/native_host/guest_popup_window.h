#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "quillon/services/encodable_value.h"

struct SDL_Window;
union SDL_Event;

namespace quillon {
class Image;
}

namespace tovik::preview_engine {

// The window an in-process guest shows in: borderless, kept out of the task bar and never
// activated, laid over the preview rectangle of the studio's window. It shows the guest's
// frames as they are drawn and hands the pointer input it receives to the guest, as the
// guest's input channel reads it.
class GuestPopupWindow {
 public:
  using InputSink = std::function<void(const quillon::EncodableValue& event)>;

  // Null without a display or without the owner window.
  static std::unique_ptr<GuestPopupWindow> open(uint32_t ownerWindowId, int32_t widthPx, int32_t heightPx);
  ~GuestPopupWindow();
  GuestPopupWindow(const GuestPopupWindow&) = delete;
  GuestPopupWindow& operator=(const GuestPopupWindow&) = delete;

  void setInputSink(InputSink sink) { sink_ = std::move(sink); }
  // A rectangle in pixels of the owner's client area; hidden when `shown` is false.
  void place(int32_t x, int32_t y, int32_t width, int32_t height, bool shown);
  // Premultiplied ARGB, as the toolkit paints.
  void show(const quillon::Image& frame);
  uint32_t windowId() const;
  bool shown() const { return shown_; }

 private:
  GuestPopupWindow(SDL_Window* window, SDL_Window* owner);
  static int watchEvents(void* self, SDL_Event* event);
  void onEvent(const SDL_Event& event);
  void followOwner();

  SDL_Window* window_;
  SDL_Window* owner_;
  InputSink sink_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t buttons_ = 0;
  bool shown_ = false;
};

}  // namespace tovik::preview_engine
