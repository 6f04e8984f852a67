#include "quillon/embedding/window_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "base/text/utf8.h"
#include "quillon/embedding/changed_pixels.h"
#include "quillon/embedding/wheel_delta.h"
#include "quillon/embedding/window_connection.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/embedding/window_display.h"
#include "quillon/embedding/window_event_descriptor.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/services/clipboard.h"
#include "quillon/services/file_drop.h"

namespace quillon {

struct WindowHost::Native {
  SDL_Window* window = nullptr;
  std::map<MouseCursor, SDL_Cursor*> cursors;
  // The files of the drop under way, until SDL says it is complete.
  std::vector<std::string> droppedFiles;
  // What the window shows now, so a frame sends only the pixels that differ from it.
  std::vector<uint32_t> shown;
  int shownWidth = 0, shownHeight = 0;
  SDL_Surface* shownSurface = nullptr;
  // Outlives the window and the video layer's display: the teardown may find the connection broken.
  std::unique_ptr<WindowConnectionWatch> connection;
  ~Native() {
    // On a broken connection the video layer's teardown waits for answers that never come (the
    // window's unmapping): what the window holds goes with the process.
    if (connection && connection->lost()) return;
    for (auto& [kind, cursor] : cursors) SDL_FreeCursor(cursor);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<WindowHost> WindowHost::open(const Options& options, std::string* error) {
  // The window's own surface, not a texture of it: a texture is uploaded and drawn whole at every
  // update, so a caret's blink would cost a whole window; the surface sends only the changed
  // rectangles to the display. The user's own setting of the hint wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost());
  host->native_ = std::make_unique<Native>();
  host->devicePixelRatio_ = options.devicePixelRatio > 0 ? options.devicePixelRatio : 1;
  const int w = int(options.logicalSize.width * host->devicePixelRatio_);
  const int h = int(options.logicalSize.height * host->devicePixelRatio_);
  host->native_->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                       SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0));
  if (!host->native_->window) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  host->native_->connection = std::make_unique<WindowConnectionWatch>(host->native_->window);
  // The display's own events, among them the window's destruction by another client.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  host->binding_ = WidgetsQuillonBinding::instance();
  if (!host->binding_) {
    host->ownedBinding_ = std::make_unique<WidgetsQuillonBinding>();
    host->binding_ = host->ownedBinding_.get();
  }
  host->viewId_ = int64_t(SDL_GetWindowID(host->native_->window));
  host->updateMetrics();
  SDL_StartTextInput();
  WindowHost* raw = host.get();
  host->clipboardConnection_ =
      Clipboard::connectPlatform({[raw](const std::string& text) { raw->setClipboardText(text); },
                                  [raw] { return raw->clipboardText(); }});
  return host;
}

WindowHost::~WindowHost() {
  if (clipboardConnection_) Clipboard::disconnectPlatform(clipboardConnection_);
  if (binding_) binding_->removeView(viewId_);
  ownedBinding_.reset();
  native_.reset();
}

uint32_t WindowHost::windowId() const { return SDL_GetWindowID(native_->window); }

void WindowHost::updateMetrics() {
  int w = 0, h = 0;
  SDL_GetWindowSize(native_->window, &w, &h);
  PlatformViewMetrics m;
  m.viewId = viewId_;
  m.physicalSize = {double(w), double(h)};
  m.devicePixelRatio = devicePixelRatio_;
  binding_->updateViewMetrics(m);
}

void WindowHost::setRootView(ViewRef root) { binding_->attachRootView(viewId_, std::move(root)); }

bool WindowHost::processEvents() {
  if (heldForFrame_ && !binding_->scheduler().hasScheduledFrame()) heldForFrame_ = false;
  SDL_Event event;
  while (!heldForFrame_ && !binding_->inputHeld() && SDL_PollEvent(&event)) {
    ++eventsHandled_;
    handleEvent(&event);
    // Keys typed ahead after a shortcut that opens a panel belong to that panel, which takes the
    // focus as its frame is drawn; handled now, they would go to what had it before.
    const bool shortcut = event.type == SDL_KEYDOWN && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    if (shortcut && binding_->scheduler().hasScheduledFrame()) heldForFrame_ = true;
  }
  return !closed_ && !connectionLost();
}

bool WindowHost::connectionLost() const { return native_->connection && native_->connection->lost(); }

bool WindowHost::hasPendingEvents() {
  SDL_PumpEvents();
  if (heldForFrame_ || binding_->inputHeld()) return false;
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

std::optional<int> WindowHost::eventDescriptor() const { return windowEventDescriptor(native_->window); }

std::optional<std::string> WindowHost::displayName() const { return windowDisplayName(native_->window); }

void WindowHost::handleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  auto pointer = [&](PointerChange change, double x, double y, uint32_t timestamp, uint32_t which) {
    PointerData d;
    d.viewId = viewId_;
    d.timeStampMicros = int64_t(timestamp) * 1000;
    d.change = change;
    // SDL turns touches into mouse events; they keep a finger's kind, and with it a finger's slops.
    d.kind = which == SDL_TOUCH_MOUSEID ? PointerDeviceKind::touch : PointerDeviceKind::mouse;
    d.physicalX = x;
    d.physicalY = y;
    d.buttons = buttons_;
    binding_->handlePointerDataPacket({{d}});
  };
  auto buttonBit = [](uint8_t b) {
    return b == SDL_BUTTON_LEFT ? kPrimaryButton : b == SDL_BUTTON_RIGHT ? kSecondaryButton : kMiddleButton;
  };
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_SYSWMEVENT:
      if (isWindowDestroyed(e, native_->window)) closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId()) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        updateMetrics();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) presentFrame(true);
      reportLifecycle(e.window.event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.windowID != windowId()) break;
      buttons_ |= buttonBit(e.button.button);
      pointer(PointerChange::down, e.button.x, e.button.y, e.button.timestamp, e.button.which);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != windowId()) break;
      buttons_ &= ~buttonBit(e.button.button);
      pointer(PointerChange::up, e.button.x, e.button.y, e.button.timestamp, e.button.which);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.windowID != windowId()) break;
      pointer(buttons_ ? PointerChange::move : PointerChange::hover, e.motion.x, e.motion.y,
              e.motion.timestamp, e.motion.which);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.windowID != windowId()) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      PointerData d;
      d.viewId = viewId_;
      d.change = PointerChange::scroll;
      d.physicalX = x;
      d.physicalY = y;
      const WheelDelta delta = wheelDelta(e.wheel.x, e.wheel.y, e.wheel.preciseX, e.wheel.preciseY);
      d.kind = delta.kind;
      d.scrollDeltaX = delta.x;
      d.scrollDeltaY = delta.y;
      binding_->handlePointerDataPacket({{d}});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      PlatformKeyEvent k;
      k.type = e.type == SDL_KEYUP ? PlatformKeyEventType::up
               : e.key.repeat      ? PlatformKeyEventType::repeat
                                   : PlatformKeyEventType::down;
      k.keyCode = e.key.keysym.sym;
      k.scanCode = e.key.keysym.scancode;
      k.keyName = SDL_GetKeyName(e.key.keysym.sym);
      k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      k.control = (e.key.keysym.mod & KMOD_CTRL) != 0;
      k.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      k.meta = (e.key.keysym.mod & KMOD_GUI) != 0;
      if (k.type == PlatformKeyEventType::down) binding_->noteKeyPressed();
      if (onKeyEvent) onKeyEvent(k);
      binding_->focusManager().handleKeyEvent(toKeyEvent(k));
      break;
    }
    case SDL_DROPBEGIN:
      native_->droppedFiles.clear();
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        native_->droppedFiles.push_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      break;
    case SDL_DROPCOMPLETE: {
      // The drop lands where the pointer is.
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      std::vector<std::string> files = std::move(native_->droppedFiles);
      native_->droppedFiles.clear();
      if (!files.empty()) FileDrop::dispatch({x / devicePixelRatio_, y / devicePixelRatio_}, files);
      break;
    }
    case SDL_TEXTINPUT:
      if (e.text.windowID != windowId()) break;
      binding_->noteKeyText();
      if (onTextInput) onTextInput(e.text.text);
      binding_->focusManager().handleTextInput({TextInputEventKind::commit, e.text.text, 0});
      break;
    case SDL_TEXTEDITING:
      if (e.edit.windowID != windowId()) break;
      // The input method's text in composition; SDL counts its cursor in code points.
      binding_->focusManager().handleTextInput(
          {TextInputEventKind::composing, e.edit.text,
           int(base::utf16Length(
               base::codePointSubstring(e.edit.text, 0, size_t(std::max(0, int(e.edit.start))))))});
      break;
    default:
      break;
  }
}

bool WindowHost::pumpFrame() {
  if (!binding_->scheduler().hasScheduledFrame()) return false;
  // The frame is shown as soon as it is painted; the elements it took out of the tree are
  // unmounted, and its post-frame callbacks run, after that.
  bool shown = false;
  binding_->onFramePainted = [this, &shown] {
    shown = true;
    present();
    binding_->noteFrameShown();
  };
  struct Unhook {
    WidgetsQuillonBinding& binding;
    ~Unhook() { binding.onFramePainted = nullptr; }
  };
  {
    Unhook unhook{*binding_};
    binding_->drawFrame();
  }
  heldForFrame_ = false;
  if (!shown) {
    present();
    binding_->noteFrameShown();
  }
  return true;
}

void WindowHost::present() { presentFrame(false); }

void WindowHost::presentFrame(bool whole) {
  const Image& frame = binding_->lastFrame(viewId_);
  SDL_Surface* surface = SDL_GetWindowSurface(native_->window);
  Native& n = *native_;
  if (!surface || frame.isNull()) {
    n.shownSurface = nullptr;
    return;
  }
  const int w = std::min(surface->w, frame.width()), h = std::min(surface->h, frame.height());
  whole = whole || n.shownSurface != surface || n.shownWidth != w || n.shownHeight != h;
  // The window's words are the frame's (an X server's 24-bit visual leaves their top byte
  // unread): the surface itself holds what is shown, and the frame is compared with it and copied
  // into it in one pass. Other layouts keep a copy of the frame shown and convert what changed.
  const uint32_t format = surface->format->format;
  const bool sameWords = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  SDL_Rect painted{0, 0, w, h};
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    n.shown.clear();
    if (!sameWords) n.shown.assign(std::size_t(w) * std::size_t(h), 0);
    n.shownSurface = surface;
    n.shownWidth = w;
    n.shownHeight = h;
  } else if (const std::optional<Rect> area = binding_->lastPaintedArea(viewId_)) {
    painted = {int(std::floor(area->left)), int(std::floor(area->top)), int(std::ceil(area->width())),
               int(std::ceil(area->height()))};
  }
  const PixelRows from{frame.pixels(), std::size_t(frame.stride()) / sizeof(uint32_t)};
  SDL_LockSurface(surface);
  std::optional<PixelRect> changed;
  if (sameWords) {
    changed = copyChangedPixels(from, {static_cast<uint32_t*>(surface->pixels), std::size_t(surface->pitch) / 4}, w, h,
                                {painted.x, painted.y, painted.w, painted.h});
  } else if ((changed = copyChangedPixels(from, {n.shown.data(), std::size_t(w)}, w, h,
                                          {painted.x, painted.y, painted.w, painted.h}))) {
    const uint32_t* source = n.shown.data() + std::size_t(changed->y) * std::size_t(w) + std::size_t(changed->x);
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + std::size_t(changed->y) * std::size_t(surface->pitch) +
                      std::size_t(changed->x) * std::size_t(surface->format->BytesPerPixel);
    SDL_ConvertPixels(changed->w, changed->h, SDL_PIXELFORMAT_ARGB8888, source, w * 4, format, target, surface->pitch);
  }
  SDL_UnlockSurface(surface);
  // A whole present shows the whole surface, the black beyond the frame included.
  if (whole) {
    SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_UpdateWindowSurfaceRects(native_->window, &all, 1);
  } else if (changed) {
    const SDL_Rect area{changed->x, changed->y, changed->w, changed->h};
    SDL_UpdateWindowSurfaceRects(native_->window, &area, 1);
  }
}

Image WindowHost::windowPixels() const {
  SDL_Surface* surface = SDL_GetWindowSurface(native_->window);
  if (!surface) return {};
  Image out = Image::create(surface->w, surface->h);
  SDL_LockSurface(surface);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_ARGB8888, out.pixels(), out.stride());
  SDL_UnlockSurface(surface);
  // Window surfaces have no alpha: every pixel shown is opaque.
  for (int i = 0; i < out.width() * out.height(); ++i) out.pixels()[i] |= 0xFF000000u;
  return out;
}

void WindowHost::setCursor(MouseCursor cursor) {
  if (cursor == MouseCursor::none) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_ShowCursor(SDL_ENABLE);
  static const std::map<MouseCursor, SDL_SystemCursor> kinds = {
      {MouseCursor::basic, SDL_SYSTEM_CURSOR_ARROW},
      {MouseCursor::click, SDL_SYSTEM_CURSOR_HAND},
      {MouseCursor::text, SDL_SYSTEM_CURSOR_IBEAM},
      {MouseCursor::forbidden, SDL_SYSTEM_CURSOR_NO},
      {MouseCursor::wait, SDL_SYSTEM_CURSOR_WAIT},
      {MouseCursor::progress, SDL_SYSTEM_CURSOR_WAITARROW},
      {MouseCursor::move, SDL_SYSTEM_CURSOR_SIZEALL},
      {MouseCursor::resizeLeftRight, SDL_SYSTEM_CURSOR_SIZEWE},
      {MouseCursor::resizeUpDown, SDL_SYSTEM_CURSOR_SIZENS},
      {MouseCursor::precise, SDL_SYSTEM_CURSOR_CROSSHAIR},
  };
  auto& slot = native_->cursors[cursor];
  if (!slot) slot = SDL_CreateSystemCursor(kinds.at(cursor));
  if (slot) SDL_SetCursor(slot);
}

void WindowHost::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::optional<std::string> WindowHost::clipboardText() const {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out = text;
  SDL_free(text);
  return out;
}

void WindowHost::setTitle(const std::string& title) { SDL_SetWindowTitle(native_->window, title.c_str()); }

void WindowHost::requestClose() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = windowId();
  SDL_PushEvent(&event);
}

void WindowHost::maximize() { SDL_MaximizeWindow(native_->window); }

void WindowHost::reportLifecycle(uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      AppLifecycle::handleAppLifecycleState(AppLifecycleState::resumed);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      AppLifecycle::handleAppLifecycleState(AppLifecycleState::inactive);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      AppLifecycle::handleAppLifecycleState(AppLifecycleState::hidden);
      break;
    default:
      break;
  }
}

}  // namespace quillon
