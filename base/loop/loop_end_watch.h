#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace base {

class EventLoop;

// Calls `onEnd` once when the loop ends, before anything the loop holds is destroyed, unless the
// watch goes first. Owners of objects bound to the loop (Asio timers, sockets, signal sets)
// release them there, so nothing of theirs reaches into a loop that is gone.
class LoopEndWatch {
 public:
  LoopEndWatch() = default;
  LoopEndWatch(EventLoop& loop, std::function<void()> onEnd);
  ~LoopEndWatch() { cancel(); }

  LoopEndWatch(LoopEndWatch&& other) noexcept;
  LoopEndWatch& operator=(LoopEndWatch&& other) noexcept;
  LoopEndWatch(const LoopEndWatch&) = delete;
  LoopEndWatch& operator=(const LoopEndWatch&) = delete;

  void cancel();

 private:
  EventLoop* loop_ = nullptr;
  std::weak_ptr<const void> loopAlive_;
  std::uint64_t id_ = 0;
};

}  // namespace base
