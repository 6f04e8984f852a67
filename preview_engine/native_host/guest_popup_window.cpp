#include "preview_engine/native_host/guest_popup_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "quillon/painting/image.h"

namespace tovik::preview_engine {
namespace {

// Where a hidden popup waits.
constexpr int kGuestPopupAway = -32000;

int32_t guestPopupButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

quillon::EncodableMap guestPopupPointer(const char* kind, int32_t x, int32_t y, int32_t buttons) {
  return quillon::EncodableMap{{"type", "pointer"}, {"kind", kind}, {"x", x}, {"y", y}, {"buttons", buttons}};
}

}  // namespace

std::unique_ptr<GuestPopupWindow> GuestPopupWindow::open(uint32_t ownerWindowId, int32_t widthPx, int32_t heightPx) {
  if (ownerWindowId == 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  SDL_Window* owner = SDL_GetWindowFromID(ownerWindowId);
  if (!owner) return nullptr;
  // A tooltip-kind window is not managed: it takes no focus and goes exactly where it is put.
  SDL_Window* window = SDL_CreateWindow("", kGuestPopupAway, kGuestPopupAway, std::max(1, widthPx),
                                        std::max(1, heightPx),
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR |
                                            SDL_WINDOW_TOOLTIP);
  if (!window) return nullptr;
  return std::unique_ptr<GuestPopupWindow>(new GuestPopupWindow(window, owner));
}

GuestPopupWindow::GuestPopupWindow(SDL_Window* window, SDL_Window* owner) : window_(window), owner_(owner) {
  SDL_AddEventWatch(watchEvents, this);
}

GuestPopupWindow::~GuestPopupWindow() {
  SDL_DelEventWatch(watchEvents, this);
  SDL_DestroyWindow(window_);
}

uint32_t GuestPopupWindow::windowId() const { return SDL_GetWindowID(window_); }

void GuestPopupWindow::place(int32_t x, int32_t y, int32_t width, int32_t height, bool shown) {
  x_ = x;
  y_ = y;
  shown_ = shown && width > 0 && height > 0;
  if (!shown_) {
    SDL_HideWindow(window_);
    SDL_SetWindowPosition(window_, kGuestPopupAway, kGuestPopupAway);
    return;
  }
  int currentWidth = 0, currentHeight = 0;
  SDL_GetWindowSize(window_, &currentWidth, &currentHeight);
  if (currentWidth != width || currentHeight != height) SDL_SetWindowSize(window_, width, height);
  followOwner();
  SDL_ShowWindow(window_);
}

void GuestPopupWindow::followOwner() {
  int ownerX = 0, ownerY = 0;
  SDL_GetWindowPosition(owner_, &ownerX, &ownerY);
  int currentX = 0, currentY = 0;
  SDL_GetWindowPosition(window_, &currentX, &currentY);
  if (currentX != ownerX + x_ || currentY != ownerY + y_) SDL_SetWindowPosition(window_, ownerX + x_, ownerY + y_);
}

void GuestPopupWindow::show(const quillon::Image& frame) {
  if (frame.isNull()) return;
  // The studio's window may have moved since the popup was placed.
  if (shown_) followOwner();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int width = std::min(surface->w, frame.width());
  const int height = std::min(surface->h, frame.height());
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, frame.pixels(), frame.width() * 4,
                    surface->format->format, surface->pixels, surface->pitch);
  SDL_UpdateWindowSurface(window_);
}

int GuestPopupWindow::watchEvents(void* self, SDL_Event* event) {
  static_cast<GuestPopupWindow*>(self)->onEvent(*event);
  return 0;
}

void GuestPopupWindow::onEvent(const SDL_Event& event) {
  if (!sink_) return;
  const uint32_t id = windowId();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.windowID != id) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const int32_t bit = guestPopupButtonBit(event.button.button);
      buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
      sink_(guestPopupPointer(down ? "down" : "up", event.button.x, event.button.y, buttons_));
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.windowID != id) return;
      sink_(guestPopupPointer("move", event.motion.x, event.motion.y, buttons_));
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.windowID != id || event.wheel.y == 0) return;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      quillon::EncodableMap wheel = guestPopupPointer("wheel", x, y, buttons_);
      wheel.emplace_back("wheelDelta", int32_t(event.wheel.y * 120));
      sink_(wheel);
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        sink_(quillon::EncodableMap{{"type", "pointer"}, {"kind", "exit"}});
      }
      return;
    default:
      return;
  }
}

}  // namespace tovik::preview_engine
