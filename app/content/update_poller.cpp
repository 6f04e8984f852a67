#include "app/content/update_poller.h"

namespace tovik::app {

// The poller is a process-wide slot that can outlive the loop its timer ran on: nothing to cancel.
UpdatePoller::~UpdatePoller() = default;

void UpdatePoller::follow(UpdateSchedule schedule) {
  schedule_ = std::move(schedule);
  if (!running()) return;
  suspend();
  resume();
}

void UpdatePoller::resume() {
  if (!schedule_.interval) return;
  if (schedule_.isDue(base::EventLoop::current().now())) ask_();
  arm_();
}

void UpdatePoller::suspend() {
  if (timer_ != 0) base::EventLoop::current().cancelTimer(timer_);
  timer_ = 0;
}

void UpdatePoller::arm_() {
  base::EventLoop& loop = base::EventLoop::current();
  if (timer_ != 0) loop.cancelTimer(timer_);
  timer_ = 0;
  const std::optional<base::Duration> wait = schedule_.untilNext(loop.now());
  if (!wait) return;
  timer_ = loop.startTimer(*wait, [this] {
    timer_ = 0;
    ask_();
    arm_();
  });
}

void UpdatePoller::ask_() {
  schedule_ = schedule_.checked(base::EventLoop::current().now());
  if (callback_) callback_();
}

}  // namespace tovik::app
