/*
 * Drives a callback by asking the scheduler for one frame callback at a time and asking again
 * after the tick, unless stopped or muted meanwhile. A nonzero callbackId_ marks a pending
 * request, which keeps a second one from being queued.
 */
#include "quillon/scheduler/ticker.h"

namespace quillon {

Ticker::Ticker(Scheduler& scheduler, TickCallback onTick) : scheduler_(scheduler), onTick_(std::move(onTick)) {}

Ticker::~Ticker() { stop(); }

void Ticker::start() {
  if (active_) return;
  active_ = true;
  startTime_.reset();
  elapsed_ = FrameDuration{0};
  // Started mid-frame, time counts from this frame.
  if (scheduler_.schedulerPhase() != SchedulerPhase::idle &&
      scheduler_.schedulerPhase() != SchedulerPhase::postFrameCallbacks)
    startTime_ = scheduler_.currentFrameTimeStamp();
  scheduleTick();
}

void Ticker::stop() {
  if (!active_) return;
  active_ = false;
  if (callbackId_) scheduler_.cancelFrameCallback(callbackId_);
  callbackId_ = 0;
  startTime_.reset();
}

void Ticker::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (muted_ && callbackId_) {
    scheduler_.cancelFrameCallback(callbackId_);
    callbackId_ = 0;
  } else if (!muted_) {
    scheduleTick();
  }
}

void Ticker::scheduleTick() {
  if (!active_ || muted_ || callbackId_) return;
  callbackId_ = scheduler_.scheduleFrameCallback([this](FrameDuration ts) { tick(ts); });
}

void Ticker::tick(FrameDuration timeStamp) {
  callbackId_ = 0;
  // Started between frames, the first tick becomes time zero: ticks stamped 100 ms and 116 ms
  // report 0 and 16 ms.
  if (!startTime_) startTime_ = timeStamp;
  elapsed_ = timeStamp - *startTime_;
  onTick_(elapsed_);
  scheduleTick();
}

}  // namespace quillon
