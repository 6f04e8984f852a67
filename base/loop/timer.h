#pragma once

#include <memory>

#include "base/loop/event_loop.h"

namespace base {

// An owning handle to a timer on the current loop: destroying it cancels the timer, so a
// callback never runs after its owner is gone. A handle that outlives its loop is inert.
class Timer {
 public:
  Timer() = default;
  // A one-shot timer.
  Timer(Duration delay, Task callback);
  static Timer periodic(Duration period, Task callback);
  ~Timer() { cancel(); }

  Timer(Timer&& other) noexcept;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void cancel();
  // True while the timer will still fire (also false once a one-shot timer has fired).
  bool isActive() const;

 private:
  Timer(EventLoop& loop, TimerId id) : loop_(&loop), loopAlive_(loop.lifetime()), id_(id) {}
  bool loopAlive() const { return loop_ && !loopAlive_.expired(); }

  EventLoop* loop_ = nullptr;
  std::weak_ptr<const void> loopAlive_;
  TimerId id_ = 0;
};

}  // namespace base
