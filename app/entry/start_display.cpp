/*
 * Reads which displays the environment names and turns them into an SDL driver hint and a text for
 * messages.
 */
#include "app/entry/start_display.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace tovik::app {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one come out the same.
  return value ? value : "";
}

}  // namespace

std::string StartDisplay::drivers() const {
  if (!x11.empty() && !wayland.empty()) return "x11,wayland";
  if (!x11.empty()) return "x11";
  if (!wayland.empty()) return "wayland";
  return "";
}

std::string StartDisplay::describe() const {
  if (!x11.empty() && !wayland.empty()) return "\"" + x11 + "\" (or Wayland's \"" + wayland + "\")";
  if (!x11.empty()) return "\"" + x11 + "\"";
  if (!wayland.empty()) return "\"" + wayland + "\" (Wayland)";
  return "none (DISPLAY and WAYLAND_DISPLAY are not set)";
}

StartDisplay startDisplay() { return {environment("DISPLAY"), environment("WAYLAND_DISPLAY")}; }

void askVideoLayerForStartDisplay(const StartDisplay& display) {
  const std::string drivers = display.drivers();
  // At default priority SDL leaves a driver set in the environment alone. With no display named,
  // no hint is given and SDL chooses by itself.
  if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

}  // namespace tovik::app
