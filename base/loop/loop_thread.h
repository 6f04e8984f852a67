#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/loop/event_loop.h"

namespace base {

// Posts work to one loop from any thread, and stays safe to use once that loop is gone: work
// posted after `close` is dropped where it was posted.
class LoopMailbox {
 public:
  explicit LoopMailbox(EventLoop& loop) : loop_(&loop) {}
  // False when the loop has gone; the task is then dropped on the calling thread.
  bool post(Task task);
  // Called on the loop's own thread before it ends.
  void close();

 private:
  std::mutex mutex_;
  EventLoop* loop_;
};

// A thread that runs an event loop of its own until it is stopped.
class LoopThread {
 public:
  // Starts the thread; `setUp` runs on its loop first, and a failure of it is rethrown here once
  // the thread has ended.
  explicit LoopThread(std::function<void()> setUp);
  // Stops the loop (without a last task) and waits for the thread.
  ~LoopThread();
  LoopThread(const LoopThread&) = delete;
  LoopThread& operator=(const LoopThread&) = delete;

  [[nodiscard]] const std::shared_ptr<LoopMailbox>& mailbox() const { return mailbox_; }
  // Runs `lastly` on the thread's loop, ends the loop and waits for the thread; once only.
  void stop(Task lastly = {});

 private:
  std::shared_ptr<LoopMailbox> mailbox_;
  std::thread thread_;
};

}  // namespace base
