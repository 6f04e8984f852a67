#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "base/loop/event_loop.h"
#include "base/loop/freed_on_worker.h"

namespace base {
namespace loop_freed_on_worker_test {

// Tells the thread it was freed on.
struct Freed {
  explicit Freed(std::atomic<std::thread::id>& where) : where(where) {}
  ~Freed() { where = std::this_thread::get_id(); }
  std::atomic<std::thread::id>& where;
  int value = 7;
};

TEST(FreedOnWorker, TheLastHolderOnTheLoopLetsTheValueGoOnAWorker) {
  std::atomic<std::thread::id> where{};
  {
    EventLoop loop;
    std::shared_ptr<const Freed> shared = freedOnWorker(std::make_shared<const Freed>(where));
    std::shared_ptr<const Freed> copy = shared;
    shared.reset();
    EXPECT_EQ(copy->value, 7) << "a holder is left";
    EXPECT_EQ(where.load(), std::thread::id());
    copy.reset();
    // The loop waits for its workers as it ends.
  }
  EXPECT_NE(where.load(), std::thread::id());
  EXPECT_NE(where.load(), std::this_thread::get_id());
}

TEST(FreedOnWorker, AHolderOnAnotherThreadOrAfterTheLoopFreesItWhereItIs) {
  std::atomic<std::thread::id> where{};
  std::shared_ptr<const Freed> kept;
  {
    EventLoop loop;
    kept = freedOnWorker(std::make_shared<const Freed>(where));
    std::thread other([held = kept]() mutable { held.reset(); });
    other.join();
    EXPECT_EQ(where.load(), std::thread::id()) << "the loop still holds it";
    std::shared_ptr<const Freed> passed = kept;
    kept.reset();
    std::thread::id otherThread;
    std::thread last([&otherThread, held = std::move(passed)]() mutable {
      otherThread = std::this_thread::get_id();
      held.reset();
    });
    last.join();
    EXPECT_EQ(where.load(), otherThread);
    kept = freedOnWorker(std::make_shared<const Freed>(where));
  }
  kept.reset();
  EXPECT_EQ(where.load(), std::this_thread::get_id()) << "freed where it was once the loop was gone";
}

TEST(FreedOnWorker, NoLoopOrNoValueHandsTheValueBackAsItIs) {
  std::atomic<std::thread::id> where{};
  auto plain = std::make_shared<const Freed>(where);
  EXPECT_EQ(freedOnWorker(plain), plain);
  EventLoop loop;
  EXPECT_EQ(freedOnWorker(std::shared_ptr<const Freed>()), nullptr);
}

}  // namespace loop_freed_on_worker_test
}  // namespace base
