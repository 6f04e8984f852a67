/*
 * Runs a loop on its own thread, reached through a shared mailbox that may outlive it. The
 * constructor waits for setUp, so mailbox_ is set before the caller can read it.
 */
#include "base/loop/loop_thread.h"

#include <future>

namespace base {

bool LoopMailbox::post(Task task) {
  std::lock_guard lock(mutex_);
  if (!loop_) return false;
  // Posting under the lock keeps close() waiting, so the loop cannot be destroyed midway.
  loop_->postFromAnyThread(std::move(task));
  return true;
}

void LoopMailbox::close() {
  std::lock_guard lock(mutex_);
  loop_ = nullptr;
}

LoopThread::LoopThread(std::function<void()> setUp) {
  std::promise<void> started;
  std::future<void> ready = started.get_future();
  thread_ = std::thread([this, &started, setUp = std::move(setUp)] {
    EventLoop loop;
    mailbox_ = std::make_shared<LoopMailbox>(loop);
    try {
      setUp();
    } catch (...) {
      mailbox_->close();
      started.set_exception(std::current_exception());
      return;
    }
    started.set_value();
    loop.run();
    mailbox_->close();
  });
  try {
    ready.get();
  } catch (...) {
    // Destroying a joinable std::thread would terminate the program.
    thread_.join();
    throw;
  }
}

LoopThread::~LoopThread() { stop(); }

void LoopThread::stop(Task lastly) {
  // Lets the destructor follow an explicit stop().
  if (!thread_.joinable()) return;
  (void)mailbox_->post([lastly = std::move(lastly)]() mutable {
    if (lastly) lastly();
    EventLoop::current().stop();
  });
  thread_.join();
}

}  // namespace base
