#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/entry/studio_host.h"
#include "app/window/studio_window_plugins.h"

namespace base {
class EventLoop;
}

namespace tovik::app {

// A 1280 x 800 window on the display; with a screenshot file it saves the window once the
// interface shows and closes.
class WindowStudioHost : public StudioHost {
 public:
  WindowStudioHost(base::EventLoop& loop, std::optional<std::string> screenshot,
                   StudioWindowPluginLoader loadPlugins = {}, std::vector<std::string> arguments = {})
      : loop_(loop),
        screenshot_(std::move(screenshot)),
        loadPlugins_(std::move(loadPlugins)),
        arguments_(std::move(arguments)) {}
  int runApp(quillon::ViewRef root) override;

 private:
  base::EventLoop& loop_;
  std::optional<std::string> screenshot_;
  StudioWindowPluginLoader loadPlugins_;
  std::vector<std::string> arguments_;
};

}  // namespace tovik::app
