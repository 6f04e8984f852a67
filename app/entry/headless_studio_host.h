#pragma once

#include <string>

#include "app/entry/studio_host.h"

namespace base {
class EventLoop;
}

namespace tovik::app {

// Renders the first frames at 1280 x 800 into <folder>/frame-01.png and on, one frame every 16 ms.
class HeadlessStudioHost : public StudioHost {
 public:
  HeadlessStudioHost(base::EventLoop& loop, std::string folder, int frames)
      : loop_(loop), folder_(std::move(folder)), frames_(frames) {}
  int runApp(quillon::ViewRef root) override;

 private:
  base::EventLoop& loop_;
  std::string folder_;
  int frames_;
};

}  // namespace tovik::app
