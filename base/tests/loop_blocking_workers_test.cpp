#include "base/loop/blocking_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/async/future.h"
#include "base/loop/event_loop.h"

namespace base {
namespace loop_blocking_workers_test {

TEST(BlockingWorkers, WorkRunsOffTheLoopAndAnswersOnIt) {
  EventLoop loop;
  BlockingWorkers workers;
  const std::thread::id loopThread = std::this_thread::get_id();
  std::thread::id workThread;
  Future<int> answered = workers.run<int>([&workThread] {
    workThread = std::this_thread::get_id();
    return 42;
  });
  bool loopRan = false;
  loop.post([&loopRan] { loopRan = true; });
  EXPECT_EQ(waitFor(answered), 42);
  EXPECT_TRUE(loopRan);
  EXPECT_NE(workThread, loopThread);
  Future<std::string> failed = workers.run<std::string>([]() -> std::string { throw std::runtime_error("disk"); });
  EXPECT_THROW(waitFor(failed), std::runtime_error);
}

TEST(BlockingWorkers, TheOwnerWaitsForWorkStillRunning) {
  EventLoop loop;
  std::atomic<bool> finished{false};
  {
    BlockingWorkers workers;
    (void)workers.run<void>([&finished] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      finished = true;
    });
  }
  EXPECT_TRUE(finished);
  loop.runUntilIdle();
}

}  // namespace loop_blocking_workers_test
}  // namespace base
