#include "quillon/embedding/window_display.h"

// Kept out of unity batches: the X11 headers define macros (None, Bool, Status…) that would
// reach the files compiled after this one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>

namespace quillon {

std::optional<std::string> windowDisplayName(SDL_Window* window) {
  if (!window) return std::nullopt;
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (!(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_HIDDEN)) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display && info.info.x11.window) {
    const char* name = DisplayString(info.info.x11.display);
    return std::string(name ? name : "");
  }
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display && info.info.wl.surface) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return std::string(name && *name ? name : "wayland-0");
  }
#endif
  return std::nullopt;
}

}  // namespace quillon
