/*
 * Registers a callback for the loop's end and withdraws it when the handle goes first.
 */
#include "base/loop/loop_end_watch.h"

#include <utility>

#include "base/loop/event_loop.h"

namespace base {

LoopEndWatch::LoopEndWatch(EventLoop& loop, std::function<void()> onEnd)
    : loop_(&loop), loopAlive_(loop.lifetime()), id_(loop.addEndWatch(std::move(onEnd))) {}

LoopEndWatch::LoopEndWatch(LoopEndWatch&& other) noexcept
    : loop_(std::exchange(other.loop_, nullptr)),
      loopAlive_(std::exchange(other.loopAlive_, {})),
      id_(std::exchange(other.id_, 0)) {}

LoopEndWatch& LoopEndWatch::operator=(LoopEndWatch&& other) noexcept {
  if (this != &other) {
    cancel();
    loop_ = std::exchange(other.loop_, nullptr);
    loopAlive_ = std::exchange(other.loopAlive_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void LoopEndWatch::cancel() {
  // The token is still live while end callbacks run, so one may withdraw others; its own entry is
  // already gone by then, and erasing that id does nothing.
  if (loop_ && !loopAlive_.expired()) loop_->removeEndWatch(id_);
  loop_ = nullptr;
  loopAlive_.reset();
  id_ = 0;
}

}  // namespace base
