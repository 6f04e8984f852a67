#pragma once

#include <optional>

struct SDL_Window;

namespace quillon {

// The file descriptor the display's events for `window` arrive on, so that a loop can sleep on it
// until there is input; none for a display without one to wait on.
std::optional<int> windowEventDescriptor(SDL_Window* window);

}  // namespace quillon
