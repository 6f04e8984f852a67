#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace quillon {

// The name of the display `window` is shown on (X's ":1", a Wayland socket's name); none when the
// video layer shows it on no display a user sees (an offscreen or dummy driver), or not at all.
std::optional<std::string> windowDisplayName(SDL_Window* window);

}  // namespace quillon
