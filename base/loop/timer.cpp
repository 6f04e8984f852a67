#include "base/loop/timer.h"

#include <utility>

namespace base {

Timer::Timer(Duration delay, Task callback) : loop_(&EventLoop::current()), loopAlive_(loop_->lifetime()) {
  id_ = loop_->startTimer(delay, std::move(callback), TimerKind::oneShot);
}

Timer Timer::periodic(Duration period, Task callback) {
  EventLoop& loop = EventLoop::current();
  return Timer(loop, loop.startTimer(period, std::move(callback), TimerKind::periodic));
}

Timer::Timer(Timer&& other) noexcept
    : loop_(std::exchange(other.loop_, nullptr)),
      loopAlive_(std::exchange(other.loopAlive_, {})),
      id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    loop_ = std::exchange(other.loop_, nullptr);
    loopAlive_ = std::exchange(other.loopAlive_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Timer::cancel() {
  if (loopAlive()) loop_->cancelTimer(id_);
  loop_ = nullptr;
  loopAlive_.reset();
  id_ = 0;
}

bool Timer::isActive() const { return loopAlive() && loop_->isTimerActive(id_); }

}  // namespace base
