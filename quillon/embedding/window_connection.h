#pragma once

#include <SDL2/SDL_video.h>

union SDL_Event;

namespace quillon {

// While it lives, a connection to the window's X server that breaks is noted here and the call
// that found it returns, instead of the X library exiting the process: the window can then end as
// a close does. It watches nothing for a window on another kind of display.
class WindowConnectionWatch {
 public:
  explicit WindowConnectionWatch(SDL_Window* window);
  // Made after the video layer let the display go, or while it still holds it.
  ~WindowConnectionWatch();
  WindowConnectionWatch(const WindowConnectionWatch&) = delete;
  WindowConnectionWatch& operator=(const WindowConnectionWatch&) = delete;

  bool lost() const { return lost_; }

 private:
  void* display_ = nullptr;
  bool lost_ = false;
};

// Whether the event is the display saying that the window itself was destroyed (by another
// client, or by a window manager that took it away).
bool isWindowDestroyed(const SDL_Event& event, SDL_Window* window);

}  // namespace quillon
