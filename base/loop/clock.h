#pragma once

#include <chrono>

namespace base {

using Duration = std::chrono::steady_clock::duration;
using TimePoint = std::chrono::steady_clock::time_point;

// The time source of an event loop. The loop uses the steady clock unless it is given another
// one; a loop given a clock treats it as driven by hand (see FakeClock) and never sleeps for it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

}  // namespace base
