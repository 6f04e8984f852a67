#include "base/loop/blocking_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// Workers of a service that outlives the loop (a program ending early, its services torn down
// after the loop): work that ends once the loop is gone posts nowhere, and the owner still
// joins it.
TEST(BlockingWorkers, WorkEndingAfterItsLoopIsGoneReachesNothingOfTheLoop) {
  auto workers = std::make_unique<BlockingWorkers>();
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  {
    EventLoop loop;
    (void)workers->run<int>([&] {
      while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      finished.store(true);
      return 0;
    });
  }
  // The loop's memory is reused, as a later object's would be.
  std::vector<std::unique_ptr<EventLoop>> later;
  later.push_back(std::make_unique<EventLoop>());
  release.store(true);
  workers.reset();
  EXPECT_TRUE(finished.load());
}

TEST(LoopInbox, PostsReachTheLoopUntilItEndsThenAreDropped) {
  std::optional<LoopInbox> inbox;
  auto held = std::make_shared<int>(1);
  {
    EventLoop loop;
    inbox = loop.inbox();
    bool ran = false;
    std::thread([&] { EXPECT_TRUE(inbox->post([&ran] { ran = true; })); }).join();
    loop.runUntilIdle();
    EXPECT_TRUE(ran);
  }
  std::thread([&] { EXPECT_FALSE(inbox->post([held] {})); }).join();
  EXPECT_EQ(held.use_count(), 1);
}

// Work run in order takes one kept thread, one piece after another in the order given, each
// answering on the loop; a failure fails only its own future.
TEST(BlockingWorkers, WorkRunInOrderRunsOnOneKeptThreadInTurn) {
  EventLoop loop;
  BlockingWorkers workers;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::vector<Future<int>> answers;
  for (int i = 0; i < 5; ++i) {
    answers.push_back(workers.runInOrder<int>([i, &order, &threads] {
      // The first takes longest: a later one must still wait for it.
      if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      return i * 10;
    }));
  }
  Future<int> failed = workers.runInOrder<int>([]() -> int { throw std::runtime_error("parse"); });
  Future<int> after = workers.runInOrder<int>([] { return 99; });
  for (int i = 0; i < 5; ++i) EXPECT_EQ(waitFor(answers[static_cast<std::size_t>(i)]), i * 10);
  EXPECT_THROW(waitFor(failed), std::runtime_error);
  EXPECT_EQ(waitFor(after), 99);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  for (const std::thread::id& thread : threads) {
    EXPECT_EQ(thread, threads.front());
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

// The owner's end waits for the kept thread's work like any other's, up to its bound; work still
// queued then never runs and its future breaks.
TEST(BlockingWorkers, AnEndStopsTheKeptThreadAndBreaksWhatNeverRan) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  std::atomic<bool> queuedRan{false};
  {
    EventLoop loop;
    BlockingWorkers workers;
    Future<void> stuck = workers.runInOrder<void>([release] {
      while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    Future<void> queued = workers.runInOrder<void>([&queuedRan] { queuedRan = true; });
    EXPECT_FALSE(workers.end(std::chrono::milliseconds(100)));
    loop.runUntilIdle();
    ASSERT_TRUE(queued.isReady());
    EXPECT_THROW(queued.get(), BrokenPromise);
    ASSERT_TRUE(stuck.isReady());
    EXPECT_THROW(stuck.get(), BrokenPromise);
  }
  release->store(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(queuedRan);
  {
    EventLoop loop;
    BlockingWorkers workers;
    Future<int> done = workers.runInOrder<int>([] { return 1; });
    EXPECT_EQ(waitFor(done), 1);
    // An idle kept thread ends at once.
    EXPECT_TRUE(workers.end(std::chrono::seconds(5)));
  }
}

}  // namespace loop_blocking_workers_test
}  // namespace base
