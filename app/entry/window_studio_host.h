#pragma once

#include <optional>
#include <string>

#include "app/entry/studio_host.h"

namespace base {
class EventLoop;
}

namespace tovik::app {

// A 1280 x 800 window on the display; with a screenshot file it saves the window once the
// interface shows and closes.
class WindowStudioHost : public StudioHost {
 public:
  WindowStudioHost(base::EventLoop& loop, std::optional<std::string> screenshot)
      : loop_(loop), screenshot_(std::move(screenshot)) {}
  int runApp(quillon::ViewRef root) override;

 private:
  base::EventLoop& loop_;
  std::optional<std::string> screenshot_;
};

}  // namespace tovik::app
