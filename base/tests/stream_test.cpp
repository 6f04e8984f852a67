/*
 * Checks how a StreamController passes values, errors and the end of the stream to its listeners,
 * with synchronous and asynchronous delivery. Most tests subscribe through record(), whose
 * listeners write to one shared log, so a single comparison covers both what arrived and in what
 * order. Synchronous events can be read from the log right after the call; deferred ones appear
 * only once the loop has run. A subscription ends with its handle, so a test must hold the handle
 * for as long as it wants events.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/async/stream_controller.h"
#include "base/loop/fake_clock.h"

namespace base {
namespace {

class StreamTest : public ::testing::Test {
 protected:
  FakeClock clock;
  // Built from clock, so it must be declared after it; controller comes later still and is
  // destroyed before the loop.
  EventLoop loop{clock};
  StreamController<int> controller;
  std::vector<std::string> log;

  // The callbacks copy name because they outlive this call.
  StreamSubscription record(const std::string& name) {
    return controller.stream().listen([this, name](int v) { log.push_back(name + ":" + std::to_string(v)); },
                                      [this, name](std::exception_ptr) { log.push_back(name + ":error"); },
                                      [this, name] { log.push_back(name + ":done"); });
  }
};

TEST_F(StreamTest, BroadcastsSynchronouslyToEveryListenerInOrder) {
  EXPECT_FALSE(controller.hasListeners());
  StreamSubscription a = record("a");
  StreamSubscription b = record("b");
  EXPECT_TRUE(controller.hasListeners());
  controller.add(1);
  controller.addError(std::make_exception_ptr(std::runtime_error("x")));
  // The marker separates what add and addError delivered from what close delivers. The error ended
  // nothing: both listeners still get done.
  log.push_back("before close");
  controller.close();
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:error", "b:error", "before close", "a:done",
                                           "b:done"}));
  EXPECT_FALSE(a.isActive());
  EXPECT_THROW(controller.add(2), std::logic_error);
}

TEST_F(StreamTest, SubscriptionEndsWhenItsHandleDies) {
  std::optional<StreamSubscription> a = record("a");
  StreamSubscription b = record("b");
  controller.add(1);
  a.reset();
  controller.add(2);
  b.cancel();
  EXPECT_FALSE(controller.hasListeners());
  // With no listener left, the value is dropped without an exception.
  controller.add(3);
  controller.close();
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST_F(StreamTest, ListenerCancelledDuringDeliveryMissesThatEvent) {
  // Declared before first, whose callback refers to it. The cancel happens while the value 1 is
  // being delivered, so being subscribed when add was called is not enough to receive it.
  StreamSubscription second;
  StreamSubscription first = controller.stream().listen([&](int v) {
    log.push_back("first:" + std::to_string(v));
    second.cancel();
  });
  second = record("second");
  controller.add(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first:1"}));
}

TEST_F(StreamTest, ListenAfterCloseGetsDoneInAMicrotask) {
  controller.close();
  StreamSubscription late = record("late");
  // Done does not arrive inside listen, so the caller already holds its handle when the callback
  // runs.
  EXPECT_TRUE(log.empty());
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"late:done"}));
}

TEST_F(StreamTest, UnhandledErrorGoesToTheLoop) {
  int reported = 0;
  loop.setUncaughtErrorHandler([&](std::exception_ptr) { ++reported; });
  // No error callback is given, so the error reaches the loop's handler.
  StreamSubscription dataOnly = controller.stream().listen([](int) {});
  controller.addError(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(reported, 1);
}

TEST_F(StreamTest, DestroyedControllerEndsSubscriptionsSilently) {
  auto owned = std::make_unique<StreamController<int>>();
  StreamSubscription sub = owned->stream().listen([](int) {}, {}, [&] { log.push_back("done"); });
  owned.reset();
  EXPECT_FALSE(sub.isActive());
  EXPECT_TRUE(log.empty());
}

// The value added inside the callback reaches a as 101, so a is already subscribed when the
// callback runs. b joins without a call; after both leave, c counts as first again and gets 102.
TEST_F(StreamTest, OnListenRunsEachTimeTheFirstListenerArrivesAndItsEventReachesThatListener) {
  int calls = 0;
  controller.setOnListen([this, &calls] {
    ++calls;
    controller.add(100 + calls);
  });
  std::optional<StreamSubscription> a = record("a");
  StreamSubscription b = record("b");
  EXPECT_EQ(calls, 1);
  a.reset();
  b.cancel();
  StreamSubscription c = record("c");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:101", "c:102"}));
}

TEST_F(StreamTest, OnCancelRunsWhenTheLastListenerLeavesButNotOnClose) {
  int calls = 0;
  controller.setOnCancel([&calls] { ++calls; });
  std::optional<StreamSubscription> a = record("a");
  StreamSubscription b = record("b");
  a.reset();
  EXPECT_EQ(calls, 0) << "one listener is still there";
  b.cancel();
  // A repeated cancel does not count as another departure.
  b.cancel();
  EXPECT_EQ(calls, 1);
  StreamSubscription c = record("c");
  controller.close();
  c.cancel();
  EXPECT_EQ(calls, 1) << "closing ends the subscriptions without cancelling them";
}

TEST_F(StreamTest, AsynchronousDeliveryKeepsOrderAndDropsWhatACancelledListenerHasNotReceived) {
  controller = StreamController<int>(StreamDelivery::asynchronous);
  StreamSubscription a = record("a");
  StreamSubscription b = record("b");
  controller.add(1);
  controller.add(2);
  controller.addError(std::make_exception_ptr(std::runtime_error("x")));
  controller.close();
  // Close refuses new values at once, although done is still waiting to be delivered.
  EXPECT_THROW(controller.add(3), std::logic_error);
  log.push_back("added");
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"added", "a:1", "b:1", "a:2", "b:2", "a:error", "b:error",
                                           "a:done", "b:done"}));

  log.clear();
  StreamController<int> second(StreamDelivery::asynchronous);
  StreamSubscription c = second.stream().listen([this](int v) { log.push_back("c:" + std::to_string(v)); });
  second.add(1);
  loop.runUntilIdle();
  second.add(2);
  second.add(3);
  // 2 and 3 are queued but not yet delivered, and the cancel discards them.
  c.cancel();
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"c:1"}));
}

}  // namespace
}  // namespace base
