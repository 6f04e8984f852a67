#pragma once

#include <optional>

#include "base/loop/clock.h"
#include "base/loop/timer.h"

namespace tovik::app {

// Delays an action until a quiet period has passed; every new run restarts the delay and
// replaces the action. The action runs as a timer event on the current loop, never inside run.
class Debouncer {
 public:
  explicit Debouncer(base::Duration delay) : delay_(delay) {}

  // `duration` replaces the default delay for this call only.
  void run(base::Task action, std::optional<base::Duration> duration = std::nullopt);
  void cancel();
  // True while an action waits to run.
  bool isActive() const { return timer_.isActive(); }

 private:
  base::Duration delay_;
  base::Timer timer_;
};

}  // namespace tovik::app
