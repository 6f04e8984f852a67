#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/studio_window_plugins.h"
#include "base/async/future.h"

namespace tovik::app {

class PluginManager;
class ProjectWindowManager;

// What the editor lends the start-up. The program fills it, since this library cannot see the
// editor; a part left empty does without (no project, no mocks).
struct StudioEditorLink {
  // The window's project from the launch arguments and the window's own path.
  std::function<std::optional<std::string>(const std::vector<std::string>& arguments,
                                           const std::optional<std::string>& windowPath)>
      pickProjectPath;
  // Takes the window manager of this window.
  std::function<void(std::unique_ptr<ProjectWindowManager>)> installWindowManager;
  // The open project's HTTP-mock folder, asked anew for every request.
  std::function<base::Future<std::optional<std::string>>()> mockDirectory;
  // Puts the agent router in front of the registered agent back ends, after the logger and before
  // the plug-ins are initialised.
  std::function<void(PluginManager&)> installAgentRouter;
  // The plug-ins and the preferences are ready and the window is still to open: the editor starts
  // what a project's first answers wait for (the git engine), beside the window.
  std::function<void()> startBeforeWindow;
  // The window closed and the loop still runs: the editor lets go of its timers.
  std::function<void()> shutdown;
  // The guest preview program, run instead of the studio when the arguments hold "--preview".
  std::function<int(const std::vector<std::string>& arguments)> runPreview;
  // The native plug-ins of the studio window (the window channel and the guest preview host).
  StudioWindowPluginLoader loadWindowPlugins;
};

}  // namespace tovik::app
