#pragma once

// One periodic timer or none, restarted from now by every run.

#include <functional>

#include "base/loop/timer.h"

namespace tovik::render {

class Scheduler {
 public:
  // Cancels the timer it holds and starts a periodic one of the interval.
  void run(std::function<void()> action, base::Duration interval);
  void cancel() { timer_.cancel(); }
  bool isActive() const { return timer_.isActive(); }

 private:
  base::Timer timer_;
};

}  // namespace tovik::render
