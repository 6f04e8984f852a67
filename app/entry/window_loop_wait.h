#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/entry/large_block_heap_policy.h"
#include "base/loop/clock.h"
#include "base/loop/timer.h"

namespace base {
class EventLoop;
class FdWatch;
}

namespace quillon {
class WindowHost;
}

namespace tovik::app {

// Runs the event loop between two turns of the window's loop for as long as the window has
// nothing to do: it sleeps until the display sends an event, a frame that was asked for is due
// (at most one per frame interval), the program wakes it, or a signal ends the window. Timers,
// sockets and posted work run meanwhile as the loop delivers them.
//
// Without a display descriptor to wait on it wakes once per frame interval, and so it does for a
// short while after each event: the input method's answers and the display's deferred focus
// changes reach the window outside that descriptor.
class WindowLoopWait {
 public:
  struct Options {
    base::Duration frameInterval = std::chrono::milliseconds(16);
    // Also Control+C closes the window (when nothing else in the program answers it).
    bool interruptCloses = false;
  };
  WindowLoopWait(base::EventLoop& loop, quillon::WindowHost& host, Options options);
  ~WindowLoopWait();
  WindowLoopWait(const WindowLoopWait&) = delete;
  WindowLoopWait& operator=(const WindowLoopWait&) = delete;

  // Whether a frame was asked for and the frame interval since the last one has passed.
  bool frameDue() const;
  // Called once a frame was shown.
  void frameShown();
  // The scheduler asked for a frame: a wait under way ends when it is due.
  void frameScheduled();
  // Ends a wait under way (the program has handed the window something), or the next one at once.
  void wake();
  // Sleeps until the window has work.
  void waitForWork();

 private:
  base::TimePoint frameDueAt() const;
  void startFrameTimer();

  struct Signals;
  base::EventLoop& loop_;
  quillon::WindowHost& host_;
  Options options_;
  std::optional<int> descriptor_;
  std::optional<base::TimePoint> lastFrame_;
  std::uint64_t eventsSeen_ = 0;
  // When the window last handed the studio an event (a key, the pointer).
  base::TimePoint lastEvent_{};
  base::TimePoint pollUntil_{};
  base::Timer frameTimer_;
  // Armed at a wait when not pending nor recent, and again while the heap keeps moving: the heap
  // is looked at while the studio works, and a last time after it settles.
  void armHeapCheck();
  base::Timer heapCheck_;
  base::TimePoint lastHeapCheck_{};
  FreedHeapReturner heap_;
  bool waiting_ = false;
  bool woken_ = false;
  std::unique_ptr<Signals> signals_;
  std::unique_ptr<base::FdWatch> display_;
};

}  // namespace tovik::app
