#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/async/lifetime.h"

namespace base {
class EventLoop;
}

namespace quillon {

using FrameDuration = std::chrono::microseconds;
using FrameCallback = std::function<void(FrameDuration timeStamp)>;

enum class SchedulerPhase {
  idle,
  transientCallbacks,
  midFrameMicrotasks,
  persistentCallbacks,
  postFrameCallbacks
};

// Runs frames: transient callbacks (tickers), microtasks, persistent callbacks (build, layout,
// paint) and post-frame callbacks, in that order.
class Scheduler {
 public:
  // With a loop, a scheduled frame runs as a task of that loop, stamped with the loop's clock;
  // without one, frames run only when pumped by hand.
  explicit Scheduler(base::EventLoop* loop = nullptr);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Set by a host that decides itself when frames run (for example on the display's refresh).
  std::function<void()> onScheduleFrame;

  int scheduleFrameCallback(FrameCallback callback);
  void cancelFrameCallback(int id);
  int transientCallbackCount() const { return int(transient_.size()); }
  void addPersistentFrameCallback(FrameCallback callback);
  // Runs once, after the next frame's paint; schedules nothing by itself.
  void addPostFrameCallback(FrameCallback callback);
  void scheduleMicrotask(std::function<void()> task);

  void scheduleFrame();
  bool hasScheduledFrame() const { return frameScheduled_; }
  SchedulerPhase schedulerPhase() const { return phase_; }
  FrameDuration currentFrameTimeStamp() const { return currentTimeStamp_; }
  int frameCount() const { return frameCount_; }
  // When the last pumped frame had run the loop's ready work and went on to build.
  std::chrono::steady_clock::time_point readyWorkDoneAt() const { return readyWorkDoneAt_; }
  // Loop-driven frames come at most this often.
  void setFrameInterval(FrameDuration interval) { frameInterval_ = interval; }
  // Now on the loop's clock (or the last pumped time without a loop).
  FrameDuration now() const;
  base::EventLoop* loop() const { return loop_; }

  void handleBeginFrame(FrameDuration timeStamp);
  void handleDrawFrame();
  // A whole frame at once; without a time stamp, `now()`.
  void pumpFrame(std::optional<FrameDuration> timeStamp = std::nullopt);

 private:
  void runMicrotasks();
  base::EventLoop* loop_;
  base::Lifetime alive_;
  std::map<int, FrameCallback> transient_;
  int nextCallbackId_ = 1;
  std::vector<FrameCallback> persistent_;
  std::vector<FrameCallback> postFrame_;
  std::vector<std::function<void()>> microtasks_;
  SchedulerPhase phase_ = SchedulerPhase::idle;
  bool frameScheduled_ = false;
  FrameDuration currentTimeStamp_{0};
  int frameCount_ = 0;
  std::chrono::steady_clock::time_point readyWorkDoneAt_;
  FrameDuration frameInterval_{16000};
  std::optional<FrameDuration> lastFrameStart_;
  // The loop's timer of the scheduled frame, while it is pending.
  std::optional<std::uint64_t> frameTimer_;
};

}  // namespace quillon
