#pragma once

#include <functional>
#include <optional>

#include "quillon/scheduler/scheduler.h"

namespace quillon {

// Calls back once per frame with the time elapsed since it started.
class Ticker {
 public:
  using TickCallback = std::function<void(FrameDuration elapsed)>;
  Ticker(Scheduler& scheduler, TickCallback onTick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  void start();
  void stop();
  bool isActive() const { return active_; }
  // A muted ticker keeps time but neither ticks nor asks for frames.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  bool isTicking() const { return active_ && !muted_; }
  FrameDuration elapsed() const { return elapsed_; }

 private:
  void scheduleTick();
  void tick(FrameDuration timeStamp);
  Scheduler& scheduler_;
  TickCallback onTick_;
  std::optional<FrameDuration> startTime_;
  FrameDuration elapsed_{0};
  int callbackId_ = 0;
  bool active_ = false;
  bool muted_ = false;
};

}  // namespace quillon
