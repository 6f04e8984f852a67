#pragma once

#include <SDL2/SDL.h>

#include <functional>

namespace tovik::preview_engine::sdl_test_input {

// A left press and release at (x, y) of the window, queued as SDL events the way a mouse sends
// them; `afterEach` runs after each of the two, so the window can take it.
inline void leftClick(Uint32 windowId, int x, int y, const std::function<void()>& afterEach) {
  for (const Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    afterEach();
  }
}

}  // namespace tovik::preview_engine::sdl_test_input
