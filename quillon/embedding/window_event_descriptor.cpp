#include "quillon/embedding/window_event_descriptor.h"

// Kept out of unity batches: the X11 headers define macros (None, Bool, Status…) that would
// reach the files compiled after this one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace quillon {

std::optional<int> windowEventDescriptor(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return std::nullopt;
}

}  // namespace quillon
