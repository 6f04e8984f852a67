#include "base/loop/blocking_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"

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

// Work that does not end (a read that blocks, a walk of an endless folder) keeps neither the
// loop's end nor a bounded end waiting past its bound; its future breaks and its answer, when it
// comes, reaches nothing.
TEST(BlockingWorkers, AnEndWaitsNoLongerThanItsBound) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  const auto stuck = [release] {
    while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  {
    EventLoop loop;
    Future<void> answered = runOnWorker(stuck);
    Future<int> quick = runOnWorker([] { return 7; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(loop.endWorkers(std::chrono::milliseconds(200)));
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::seconds(2));
    loop.runUntilIdle();
    ASSERT_TRUE(answered.isReady());
    EXPECT_THROW(answered.get(), BrokenPromise);
  }
  const auto before = std::chrono::steady_clock::now();
  {
    EventLoop loop;
    (void)runOnWorker(stuck);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, BlockingWorkers::kEndBound + std::chrono::seconds(1));
  // The work left alone ends later and finds no loop to answer.
  release->store(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// An owner that outlives its loop (an object of the whole process, ended after the program's
// loop) ends its work with the loop: the future breaks while the loop is whole, and the work that
// ends later posts nothing to the loop that is gone.
TEST(BlockingWorkers, AnOwnerThatOutlivesItsLoopEndsItsWorkWithTheLoop) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  {
    BlockingWorkers workers;
    std::optional<Future<void>> answered;
    {
      EventLoop loop;
      answered = workers.run<void>([release] {
        while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      });
    }
    ASSERT_TRUE(answered->isReady());
    EXPECT_THROW(answered->get(), BrokenPromise);
    // A later loop's work is answered there.
    EventLoop next;
    Future<int> later = workers.run<int>([] { return 7; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!later.isReady() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      next.runUntilIdle();
    }
    ASSERT_TRUE(later.isReady());
    EXPECT_EQ(later.get(), 7);
  }
  release->store(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace loop_blocking_workers_test
}  // namespace base
