/*
 * Moves time from one timer deadline to the next, letting the loop go idle at each stop.
 */
#include "base/loop/fake_clock.h"

#include "base/loop/event_loop.h"

namespace base {

void FakeClock::advance(Duration delta) {
  EventLoop& loop = EventLoop::current();
  const TimePoint target = now_ + delta;
  loop.runUntilIdle();
  // Read again each round because callbacks start and cancel timers: advancing 30 ms fires a fresh
  // 10 ms periodic timer three times.
  for (auto next = loop.nextTimerDeadline(); next && *next <= target; next = loop.nextTimerDeadline()) {
    if (*next > now_) now_ = *next;
    loop.runUntilIdle();
  }
  now_ = target;
  loop.runUntilIdle();
}

}  // namespace base
