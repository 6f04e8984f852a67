#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"

namespace base {
namespace loop_run_on_worker_test {

TEST(RunOnWorker, TheWorkRunsOffTheLoopAndItsResultOrFailureAnswersOnIt) {
  EventLoop loop;
  const std::thread::id loopThread = std::this_thread::get_id();
  std::thread::id workThread;
  Future<std::string> answered = runOnWorker([&workThread] {
    workThread = std::this_thread::get_id();
    return std::string("read");
  });
  EXPECT_EQ(waitFor(answered), "read");
  EXPECT_NE(workThread, loopThread);
  Future<int> failed = runOnWorker([]() -> int { throw std::runtime_error("disk"); });
  EXPECT_THROW(waitFor(failed), std::runtime_error);
  Future<void> done = runOnWorker([] {});
  waitFor(done);
}

// The loop that ends waits for work still running, whose answer then finds no one.
TEST(RunOnWorker, TheLoopWaitsForItsWorkAsItEnds) {
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  std::thread releaser;
  {
    EventLoop loop;
    (void)runOnWorker([&release, &finished] {
      while (!release.load()) std::this_thread::yield();
      finished = true;
    });
    releaser = std::thread([&release] { release = true; });
  }
  EXPECT_TRUE(finished);
  releaser.join();
}

}  // namespace loop_run_on_worker_test
}  // namespace base
