#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::app {

// How the studio program was asked to run.
struct StudioOptions {
  bool preview = false;
  // Renders frames into this folder instead of opening a window.
  std::optional<std::string> headlessDirectory;
  int frames = 10;
  // Saves the window once the interface shows, then quits.
  std::optional<std::string> screenshot;
  // Why the arguments were refused, when they were.
  std::optional<std::string> error;

  static StudioOptions parse(const std::vector<std::string>& arguments);
};

}  // namespace tovik::app
