#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovik::app {

// What the studio window lends the native plug-in libraries the program loads into it.
struct StudioWindowAccess {
  std::function<void(const std::string& title)> setTitle;
  std::function<void()> maximize;
  // Asks the window to close, as its close button does.
  std::function<void()> close;
  // The program's arguments after its name.
  std::vector<std::string> arguments;
  // The window's SDL id, which windows of the plug-ins keep to; 0 without one.
  uint32_t windowId = 0;
};

// Loads the plug-ins for the window; what it gives keeps them loaded until the window goes.
// Null when the window plug-in could not be loaded: the program's own window channel answers then.
using StudioWindowPluginLoader = std::function<std::shared_ptr<void>(const StudioWindowAccess& window)>;

// The arguments as one command line in the quoting of the platform the studio's launch
// arguments come from: blanks and quotes are quoted, backslashes before quotes doubled.
std::string joinWindowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace tovik::app
