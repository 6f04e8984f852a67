#pragma once

#include "base/loop/clock.h"

namespace base {

// A clock that moves only when told to, so timer behaviour is tested without sleeping.
// Give it to the loop under test: `FakeClock clock; EventLoop loop(clock);`.
class FakeClock final : public Clock {
 public:
  TimePoint now() const override { return now_; }

  // Moves time forward by `delta` on the current loop, stopping at every timer deadline on the
  // way so that due timers fire in deadline order, each seeing its own deadline as "now".
  // Tasks and microtasks that become ready are run as well.
  void advance(Duration delta);

 private:
  TimePoint now_{};
};

}  // namespace base
