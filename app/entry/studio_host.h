#pragma once

#include "quillon/views/view.h"

namespace tovik::app {

// Where the studio's root view runs: a window, or frames rendered into files.
class StudioHost {
 public:
  static constexpr double kWidth = 1280;
  static constexpr double kHeight = 800;

  virtual ~StudioHost() = default;
  // Shows the root view until the host is done; gives the exit code.
  virtual int runApp(quillon::ViewRef root) = 0;
};

}  // namespace tovik::app
