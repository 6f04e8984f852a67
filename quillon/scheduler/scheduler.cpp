#include "quillon/scheduler/scheduler.h"

#include <algorithm>
#include <utility>

#include "base/loop/event_loop.h"

namespace quillon {

Scheduler::Scheduler(base::EventLoop* loop) : loop_(loop) {}

Scheduler::~Scheduler() { alive_.end(); }

int Scheduler::scheduleFrameCallback(FrameCallback callback) {
  const int id = nextCallbackId_++;
  transient_.emplace(id, std::move(callback));
  scheduleFrame();
  return id;
}

void Scheduler::cancelFrameCallback(int id) { transient_.erase(id); }

void Scheduler::addPersistentFrameCallback(FrameCallback callback) {
  persistent_.push_back(std::move(callback));
}

void Scheduler::addPostFrameCallback(FrameCallback callback) { postFrame_.push_back(std::move(callback)); }

void Scheduler::scheduleMicrotask(std::function<void()> task) {
  if (loop_) {
    loop_->scheduleMicrotask([task = std::move(task)]() mutable { task(); });
    return;
  }
  microtasks_.push_back(std::move(task));
}

void Scheduler::runMicrotasks() {
  while (!microtasks_.empty()) {
    auto tasks = std::move(microtasks_);
    microtasks_.clear();
    for (auto& t : tasks) t();
  }
}

FrameDuration Scheduler::now() const {
  if (loop_) return std::chrono::duration_cast<FrameDuration>(loop_->now().time_since_epoch());
  return currentTimeStamp_;
}

void Scheduler::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  if (onScheduleFrame) {
    onScheduleFrame();
    return;
  }
  if (!loop_) return;
  const base::LifetimeToken alive = alive_.token();
  // Frames are paced by the loop's clock, so a test clock decides when the next one comes.
  FrameDuration delay{0};
  if (lastFrameStart_) delay = std::max(FrameDuration{0}, *lastFrameStart_ + frameInterval_ - now());
  frameTimer_ = loop_->startTimer(delay, [this, alive] {
    if (alive.ended()) return;
    frameTimer_.reset();
    handleBeginFrame(now());
    // Microtasks queued by the transient callbacks run between the two halves of the frame.
    loop_->scheduleMicrotask([this, alive] {
      if (alive.alive()) handleDrawFrame();
    });
  });
}

void Scheduler::handleBeginFrame(FrameDuration timeStamp) {
  frameScheduled_ = false;
  currentTimeStamp_ = timeStamp;
  lastFrameStart_ = timeStamp;
  ++frameCount_;
  phase_ = SchedulerPhase::transientCallbacks;
  auto callbacks = std::move(transient_);
  transient_.clear();
  for (auto& [id, callback] : callbacks) callback(timeStamp);
  phase_ = SchedulerPhase::midFrameMicrotasks;
  runMicrotasks();
}

void Scheduler::handleDrawFrame() {
  // A failing frame callback still leaves the scheduler idle for the next frame.
  struct BackToIdle {
    SchedulerPhase& phase;
    ~BackToIdle() { phase = SchedulerPhase::idle; }
  } guard{phase_};
  phase_ = SchedulerPhase::persistentCallbacks;
  for (size_t i = 0; i < persistent_.size(); ++i) persistent_[i](currentTimeStamp_);
  phase_ = SchedulerPhase::postFrameCallbacks;
  auto post = std::move(postFrame_);
  postFrame_.clear();
  for (auto& callback : post) callback(currentTimeStamp_);
  phase_ = SchedulerPhase::idle;
  runMicrotasks();
}

void Scheduler::pumpFrame(std::optional<FrameDuration> timeStamp) {
  // This frame is the one the loop was to run: left pending, that one would start a second chain
  // of frames beside the one this frame's tickers ask for.
  if (frameTimer_) loop_->cancelTimer(*std::exchange(frameTimer_, std::nullopt));
  handleBeginFrame(timeStamp.value_or(now()));
  if (loop_) loop_->runUntilIdle();
  readyWorkDoneAt_ = std::chrono::steady_clock::now();
  handleDrawFrame();
}

}  // namespace quillon
