/*
 * Tests futures, promises and the coroutines that await them, along with then, whenAll,
 * withTimeout and waitFor. Completing a promise does not run its waiters on the spot: they are
 * queued on the event loop and run when it turns, so tests advance the fake clock or call
 * runUntilIdle before looking at results. The last group makes its own loops and checks what
 * becomes of waiting coroutines when their loop ends before the promise is completed, or when
 * there is no loop.
 */
#include "base/async/future.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/async/exception_text.h"
#include "base/async/when_all.h"
#include "base/async/with_timeout.h"
#include "base/loop/fake_clock.h"

using namespace std::chrono_literals;

namespace base {
namespace {

class FutureTest : public ::testing::Test {
 protected:
  // Must stay ahead of `loop`, which is built from it: members are made in this order and
  // destroyed in reverse.
  FakeClock clock;
  EventLoop loop{clock};
  std::vector<std::string> log;
};

// Needs a current loop on the thread. After the return the timer's callback holds the last
// reference to the promise, so the promise lives as long as that callback.
Future<int> delayed(int value, Duration delay) {
  auto promise = std::make_shared<Promise<int>>();
  EventLoop::current().startTimer(delay, [promise, value] { promise->setValue(value); });
  return promise->future();
}

TEST_F(FutureTest, ChainOfThreeAwaitsResolvesInOrder) {
  // survives-wait(&): the test's own locals, which outlive the loop it runs
  auto chain = [&]() -> Future<int> {
    log.push_back("start");
    const int a = co_await delayed(1, 10ms);
    log.push_back("a=" + std::to_string(a));
    const int b = co_await delayed(2, 10ms);
    log.push_back("b=" + std::to_string(b));
    const int c = co_await makeReadyFuture(3);
    log.push_back("c=" + std::to_string(c));
    co_return a + b + c;
  };
  Future<int> result = chain();
  // The body runs at once up to its first await; no turn of the loop is needed for "start".
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  clock.advance(10ms);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "a=1"}));
  // The second timer is started only when the first wait ends, at 10ms, so it is due at 20ms.
  EXPECT_FALSE(result.isReady());
  clock.advance(10ms);
  // The third await is on a ready future and needs no more time, so the same advance finishes the
  // chain with 1 + 2 + 3 = 6.
  ASSERT_TRUE(result.isReady());
  EXPECT_EQ(result.get(), 6);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "a=1", "b=2", "c=3"}));
}

Future<int> failsAfterADelay() {
  co_await delayed(0, 5ms);
  // Thrown after the wait, so it cannot reach the caller through the first call; it is stored in
  // the future and thrown again by each co_await on the way up.
  throw std::runtime_error("deep failure");
}
Future<int> middle() { co_return co_await failsAfterADelay() + 1; }
Future<int> outer() { co_return co_await middle() + 1; }

TEST_F(FutureTest, ErrorThrownThreeAwaitsDeepReachesTheCaller) {
  std::string caught;
  // survives-wait(&): the test's own locals, which outlive the loop it runs
  auto caller = [&]() -> Future<void> {
    try {
      co_await outer();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  Future<void> done = caller();
  clock.advance(5ms);
  ASSERT_TRUE(done.isReady());
  // The caller caught the error, so its own future completes normally.
  EXPECT_FALSE(done.hasError());
  EXPECT_EQ(caught, "deep failure");
}

TEST_F(FutureTest, DroppedPromiseCompletesItsFutureWithBrokenPromise) {
  Future<std::string> future;
  {
    Promise<std::string> promise;
    // The future shares its state with the promise and outlives it; the end of this block destroys
    // the promise without a value.
    future = promise.future();
  }
  ASSERT_TRUE(future.isReady());
  EXPECT_THROW(future.get(), BrokenPromise);

  // A coroutine waiting on it is resumed with the error instead of hanging.
  // survives-wait(&): the test's own locals, which outlive the loop it runs
  auto waiter = [&]() -> Future<bool> {
    try {
      co_await future;
    } catch (const BrokenPromise&) {
      co_return true;
    }
    co_return false;
  };
  Future<bool> sawError = waiter();
  loop.runUntilIdle();
  EXPECT_TRUE(sawError.get());
}

TEST_F(FutureTest, ContinuationsRunAsMicrotasksNeverInline) {
  Promise<int> promise;
  Future<void> chained = promise.future().then([&](int v) { log.push_back("then " + std::to_string(v)); });
  promise.setValue(7);
  log.push_back("after setValue");
  detach(makeReadyFuture(1).then([&](int) { log.push_back("ready then"); }));
  log.push_back("after then");
  loop.runUntilIdle();
  // The two plain pushes come first because no callback runs inside setValue or then. The
  // callbacks follow in the order they were queued: 7 at setValue, the ready one at its then.
  EXPECT_EQ(log, (std::vector<std::string>{"after setValue", "after then", "then 7", "ready then"}));
  EXPECT_TRUE(chained.isReady());
}

TEST_F(FutureTest, DetachedFutureReportsItsFailureButNotAbandonedWork) {
  std::vector<std::string> reported;
  loop.setUncaughtErrorHandler([&](std::exception_ptr error) { reported.push_back(exceptionText(error)); });
  Promise<int> failing;
  Promise<void> abandoned;
  // The error passes by the callback, which takes a value only, and reaches detach through the
  // chained future.
  detach(failing.future().then([](int v) { return v; }));
  detach(abandoned.future());
  detach(makeReadyFuture(3));
  failing.setError(std::make_exception_ptr(std::runtime_error("disk full")));
  { Promise<void> dropped = std::move(abandoned); }
  loop.runUntilIdle();
  // Only the real failure is reported. The broken promise counts as abandoned work, and the future
  // holding 3 has no error.
  EXPECT_EQ(reported, (std::vector<std::string>{"disk full"}));
}

TEST_F(FutureTest, ThenChainsValuesFuturesAndErrors) {
  // 2 becomes 20, then the second step returns a future of 21, which is waited for instead of
  // being wrapped in another. The two delays of 5ms add up to the 10ms advanced below.
  Future<std::string> text = delayed(2, 5ms)
                                 .then([](int v) { return v * 10; })
                                 .then([](int v) { return delayed(v + 1, 5ms); })
                                 .then([](int v) { return std::to_string(v); });
  Future<int> failed =
      delayed(1, 1ms).then([](int) -> int { throw std::invalid_argument("bad"); }).then([&](int v) {
        log.push_back("must not run");
        return v;
      });
  clock.advance(10ms);
  EXPECT_EQ(text.get(), "21");
  EXPECT_THROW(failed.get(), std::invalid_argument);
  EXPECT_TRUE(log.empty());
}

TEST_F(FutureTest, CompletingTwiceIsAnError) {
  Promise<int> promise;
  promise.setValue(1);
  EXPECT_THROW(promise.setValue(2), std::logic_error);
  EXPECT_THROW(promise.setError(std::make_exception_ptr(std::runtime_error("x"))), std::logic_error);
  // The failed second attempts leave the first value in place.
  EXPECT_EQ(promise.future().get(), 1);
}

TEST_F(FutureTest, MoveOnlyValuesTravelThroughAwait) {
  auto make = []() -> Future<std::unique_ptr<int>> { co_return std::make_unique<int>(5); };
  // survives-wait(&): the test's own locals, which outlive the loop it runs
  auto use = [&]() -> Future<int> {
    // A unique_ptr cannot be copied, so this compiles only if the await moves the value out of the
    // future.
    std::unique_ptr<int> p = co_await make();
    co_return *p;
  };
  Future<int> result = use();
  loop.runUntilIdle();
  EXPECT_EQ(result.get(), 5);
}

TEST_F(FutureTest, WhenAllKeepsOrderAndWaitsForAll) {
  Future<std::vector<int>> all =
      whenAll(std::vector<Future<int>>{delayed(1, 30ms), delayed(2, 10ms), delayed(3, 20ms)});
  // The futures finish in the order 2, 3, 1; at 20ms the first is still open. The result follows
  // the input order, not this one.
  clock.advance(20ms);
  EXPECT_FALSE(all.isReady());
  clock.advance(10ms);
  EXPECT_EQ(all.get(), (std::vector<int>{1, 2, 3}));

  // With nothing to wait for, the result must still complete, or waitFor would not return.
  EXPECT_EQ(waitFor(whenAll(std::vector<Future<int>>{})), std::vector<int>{});
}

TEST_F(FutureTest, WhenAllFailsWithTheFirstErrorAfterAllComplete) {
  Promise<void> late;
  std::vector<Future<void>> futures;
  futures.push_back(makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("first"))));
  futures.push_back(makeFailedFuture<void>(std::make_exception_ptr(std::logic_error("second"))));
  // Keeps the whole open although two errors are already known.
  futures.push_back(late.future());
  Future<void> all = whenAll(std::move(futures));
  loop.runUntilIdle();
  EXPECT_FALSE(all.isReady());
  late.setValue();
  loop.runUntilIdle();
  // logic_error is not a runtime_error, so this tells the first error from the second.
  EXPECT_THROW(all.get(), std::runtime_error);
}

TEST_F(FutureTest, WithTimeoutFailsLateFuturesAndPassesPromptOnes) {
  Future<int> late = withTimeout(delayed(1, 200ms), 100ms);
  Future<int> prompt = withTimeout(delayed(2, 50ms), 100ms);
  Promise<void> failing;
  Future<void> failed = withTimeout(failing.future(), 100ms);
  failing.setError(std::make_exception_ptr(std::invalid_argument("own error")));
  // One millisecond short of the limit: the 50ms value is through, the 200ms one is still open,
  // and the failure has kept its own type.
  clock.advance(99ms);
  EXPECT_FALSE(late.isReady());
  EXPECT_EQ(prompt.get(), 2);
  EXPECT_THROW(failed.get(), std::invalid_argument);
  clock.advance(1ms);
  EXPECT_THROW(late.get(), TimeoutError);
  clock.advance(200ms);  // the late value arriving afterwards is dropped
  EXPECT_THROW(late.get(), TimeoutError);
}

TEST_F(FutureTest, WaitForRunsTheLoopUntilTheFutureCompletes) {
  Promise<int> promise;
  Future<int> future = promise.future();
  // Posted beforehand because waitFor does not return until the future is complete; the loop it
  // runs has to do the completing.
  loop.post([&] { promise.setValue(42); });
  EXPECT_EQ(waitFor(future), 42);
}

// Sets its flag as it goes: shows whether a coroutine's frame was freed.
struct FreedFlag {
  // Points at a flag of the test, which must outlive the coroutine frame.
  bool* freed;
  ~FreedFlag() { *freed = true; }
};

Future<void> waitsForever(Future<int> never, bool* freed) {
  // A local of the frame, so it is destroyed when the coroutine finishes and also when its frame
  // is destroyed while suspended.
  FreedFlag flag{freed};
  co_await never;
}

Future<void> waitsOnAnother(Future<int> never, bool* innerFreed, bool* outerFreed) {
  FreedFlag flag{outerFreed};
  Future<void> inner = waitsForever(std::move(never), innerFreed);
  co_await inner;
}

TEST(FutureEndTest, CoroutinesStillWaitingWhenTheirLoopEndsAreFreed) {
  struct Case {
    const char* name;
    bool nested;
  };
  for (const Case& c : {Case{"waiting on a timer's promise", false}, Case{"waiting on a coroutine", true}}) {
    SCOPED_TRACE(c.name);
    // The flags stand outside the block because they are written while the loop and its coroutines
    // are torn down.
    bool innerFreed = false;
    bool outerFreed = false;
    {
      FakeClock clock;
      EventLoop loop{clock};
      // The promise lives in a timer that never fires, as a delay of a torn-down owner does.
      auto promise = std::make_shared<Promise<int>>();
      Future<int> never = promise->future();
      loop.startTimer(1h, [promise] { promise->setValue(1); });
      // Leaves the timer's callback as the sole owner. The clock is not advanced, so the hour does
      // not pass and the promise goes without a value.
      promise.reset();
      Future<void> waiting = c.nested ? waitsOnAnother(std::move(never), &innerFreed, &outerFreed)
                                      : waitsForever(std::move(never), &innerFreed);
      loop.runUntilIdle();
      EXPECT_FALSE(innerFreed);
    }
    EXPECT_TRUE(innerFreed);
    // The outer flag is used only in the nested case, so otherwise it has to stay false.
    EXPECT_EQ(outerFreed, c.nested);
  }
}

Future<void> marksWhenResumed(Future<int> never, bool* freed, bool* resumed) {
  // survives-wait(resumed): the test's own flag, which outlives the loop it runs
  FreedFlag flag{freed};
  // Swallows errors so that the flag below is set on a resume of either kind, with a value or an
  // error. Destroying the suspended frame sets `freed` but skips that line, which lets the tests
  // tell the two apart.
  try {
    co_await never;
  } catch (...) {
  }
  *resumed = true;
}

Future<void> waitsOnOneThatMarks(Future<int> never, bool* innerFreed, bool* outerFreed, bool* resumed) {
  FreedFlag flag{outerFreed};
  Future<void> inner = marksWhenResumed(std::move(never), innerFreed, resumed);
  co_await inner;
}

// A promise kept by an owner that outlives the loop (a cache, a later test's fixture) is broken
// after it: with no loop on the thread, or with another loop there by then.
TEST(FutureEndTest, CoroutinesWaitingOnAPromiseBrokenAfterTheirLoopAreFreed) {
  struct Case {
    const char* name;
    bool nested;
    bool laterLoop;
  };
  for (const Case& c : {Case{"no loop left", false, false}, Case{"no loop left, nested", true, false},
                        Case{"a later loop", false, true}, Case{"a later loop, nested", true, true}}) {
    SCOPED_TRACE(c.name);
    bool innerFreed = false;
    bool outerFreed = false;
    bool resumed = false;
    bool thenRan = false;
    // Owned outside the loop's block, so the test decides when the promise breaks.
    auto promise = std::make_unique<Promise<int>>();
    {
      EventLoop loop;
      Future<int> never = promise->future();
      // `never` is passed as a copy, since the detached then below waits on it too.
      Future<void> waiting = c.nested ? waitsOnOneThatMarks(never, &innerFreed, &outerFreed, &resumed)
                                      : marksWhenResumed(never, &innerFreed, &resumed);
      detach(never.then([&thenRan](int) { thenRan = true; }));
      loop.runUntilIdle();
    }
    // The end of the loop alone does not free the frame; it stays until the promise is broken.
    EXPECT_FALSE(innerFreed);
    if (c.laterLoop) {
      EventLoop later;
      promise.reset();
      // Gives a resume wrongly queued on the new loop the chance to run and show up in the flags.
      later.runUntilIdle();
    } else {
      promise.reset();
    }
    EXPECT_TRUE(innerFreed);
    EXPECT_EQ(outerFreed, c.nested);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(thenRan);
  }
}

// A screen shown again on a new loop waits on the promise that the ended one waited on too.
TEST(FutureEndTest, AWaiterOfALaterLoopIsResumedThoughOneOfAnEndedLoopWaitedFirst) {
  bool earlierFreed = false;
  bool earlierResumed = false;
  bool laterFreed = false;
  bool laterResumed = false;
  Promise<int> promise;
  {
    EventLoop first;
    Future<void> earlier = marksWhenResumed(promise.future(), &earlierFreed, &earlierResumed);
    first.runUntilIdle();
  }
  EventLoop later;
  Future<void> waiting = marksWhenResumed(promise.future(), &laterFreed, &laterResumed);
  // Checked before the value is set: the ended loop's waiter is gone once a new one waits on the
  // promise. In the test above, with no new waiter, it stayed until the promise broke.
  EXPECT_TRUE(earlierFreed);
  promise.setValue(1);
  later.runUntilIdle();
  EXPECT_FALSE(earlierResumed);
  EXPECT_TRUE(laterResumed);
  // The resumed coroutine ran to its end, which frees its frame as well.
  EXPECT_TRUE(laterFreed);
}

TEST(FutureEndTest, AwaitingWithoutALoopThrowsIntoTheCoroutine) {
  Promise<int> promise;
  Future<int> pending = promise.future();
  bool caught = false;
  // survives-wait(&): the test's own locals, which outlive the loop it runs
  auto waiter = [&]() -> Future<void> {
    try {
      co_await pending;
    } catch (const std::logic_error&) {
      caught = true;
    }
  };
  // No loop exists in this test, so there is nowhere to queue a resume. The await throws inside
  // the body, which catches it and finishes before this call returns.
  Future<void> done = waiter();
  EXPECT_TRUE(caught);
  EXPECT_TRUE(done.isReady());
}

}  // namespace
}  // namespace base
