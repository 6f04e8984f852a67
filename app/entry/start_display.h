#pragma once

#include <string>

namespace tovik::app {

// The display the studio was started on, as its environment names it.
struct StartDisplay {
  // X's DISPLAY and Wayland's WAYLAND_DISPLAY; empty when not set.
  std::string x11;
  std::string wayland;
  // The drivers of the video layer that show a window there, in the order to try them.
  std::string drivers() const;
  // The display named in a message: ":1", "wayland-0", or what is missing.
  std::string describe() const;
};

StartDisplay startDisplay();

// The video layer is asked for the drivers of the start display, so it does not settle for
// another one (an offscreen or a console driver) that shows no window to the user; a driver the
// user names in SDL_VIDEODRIVER still wins.
void askVideoLayerForStartDisplay(const StartDisplay& display);

}  // namespace tovik::app
