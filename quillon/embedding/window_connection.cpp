#include "quillon/embedding/window_connection.h"

// Kept out of unity batches: the X11 headers define macros (None, Bool, Status…) that would
// reach the files compiled after this one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>

namespace quillon {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
Display* x11Display(SDL_Window* window, Window* id = nullptr) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  if (id) *id = info.info.x11.window;
  return info.info.x11.display;
}

void noteLostConnection(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

// What the X library does when nobody watches.
void exitOnLostConnection(Display*, void*) { std::exit(1); }
#endif

}  // namespace

WindowConnectionWatch::WindowConnectionWatch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = x11Display(window)) {
    display_ = display;
    XSetIOErrorExitHandler(display, noteLostConnection, &lost_);
  }
#else
  (void)window;
#endif
}

WindowConnectionWatch::~WindowConnectionWatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
  // A display the video layer closed is gone with its handler.
  if (display_ && SDL_WasInit(SDL_INIT_VIDEO))
    XSetIOErrorExitHandler(static_cast<Display*>(display_), exitOnLostConnection, nullptr);
#endif
}

bool isWindowDestroyed(const SDL_Event& event, SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  Window id = 0;
  return x.type == DestroyNotify && x11Display(window, &id) && x.xdestroywindow.window == id;
#else
  (void)event;
  (void)window;
  return false;
#endif
}

}  // namespace quillon
