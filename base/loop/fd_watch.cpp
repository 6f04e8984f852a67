/*
 * Ties a descriptor watch held by the loop to a movable handle that ends it. The loop pointer is
 * followed only while the lifetime token shows that the loop has not begun to end.
 */
#include "base/loop/fd_watch.h"

#include <utility>

namespace base {

FdWatch::FdWatch(int fd, IoEvent event, std::function<void()> onReady)
    : FdWatch(EventLoop::current(), fd, event, std::move(onReady)) {}

FdWatch::FdWatch(EventLoop& loop, int fd, IoEvent event, std::function<void()> onReady)
    : loop_(&loop), loopAlive_(loop.lifetime()) {
  id_ = loop.addFdWatch(fd, event, std::move(onReady));
}

FdWatch::FdWatch(FdWatch&& other) noexcept
    : loop_(std::exchange(other.loop_, nullptr)),
      loopAlive_(std::exchange(other.loopAlive_, {})),
      id_(std::exchange(other.id_, 0)) {}

FdWatch& FdWatch::operator=(FdWatch&& other) noexcept {
  if (this != &other) {
    // Ends the watch held so far; once its id is overwritten, nothing here could remove it.
    cancel();
    loop_ = std::exchange(other.loop_, nullptr);
    loopAlive_ = std::exchange(other.loopAlive_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void FdWatch::cancel() {
  // Clearing the pointer below makes a second cancel, or the destructor after a move, do nothing.
  if (loop_ && !loopAlive_.expired()) loop_->removeFdWatch(id_);
  loop_ = nullptr;
  loopAlive_.reset();
  id_ = 0;
}

}  // namespace base
