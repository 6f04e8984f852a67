#pragma once

#include <cstdint>
#include <functional>

#include "base/loop/event_loop.h"

namespace base {

// Calls `onReady` on the loop each time the file descriptor is readable (or writable), until the
// handle is destroyed or cancelled. The descriptor stays owned by the caller; cancel the watch
// before closing it (the watch keeps the open file alive). The loop must outlive the handle.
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
  bool isActive() const { return loop_ != nullptr; }

 private:
  EventLoop* loop_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace base
