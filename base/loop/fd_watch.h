#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/loop/event_loop.h"

namespace base {

// Calls `onReady` on the loop each time the file descriptor is readable (or writable), until the
// handle is destroyed or cancelled. The descriptor stays owned by the caller; cancel the watch
// before closing it (the watch keeps the open file alive). The loop's end ends the watch; the
// handle is inert then.
class FdWatch {
 public:
  FdWatch() = default;
  FdWatch(int fd, IoEvent event, std::function<void()> onReady);
  FdWatch(EventLoop& loop, int fd, IoEvent event, std::function<void()> onReady);
  ~FdWatch() { cancel(); }

  FdWatch(FdWatch&& other) noexcept;
  FdWatch& operator=(FdWatch&& other) noexcept;
  FdWatch(const FdWatch&) = delete;
  FdWatch& operator=(const FdWatch&) = delete;

  void cancel();
  bool isActive() const { return loop_ != nullptr && !loopAlive_.expired(); }

 private:
  EventLoop* loop_ = nullptr;
  std::weak_ptr<const void> loopAlive_;
  std::uint64_t id_ = 0;
};

}  // namespace base
