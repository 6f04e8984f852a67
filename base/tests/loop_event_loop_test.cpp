#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/loop/fd_watch.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/timer.h"

using namespace std::chrono_literals;

namespace base {
namespace {

class LoopTest : public ::testing::Test {
 protected:
  FakeClock clock;
  EventLoop loop{clock};
  std::vector<std::string> log;
};

TEST_F(LoopTest, MicrotasksRunBeforeTheNextTask) {
  loop.post([&] {
    log.push_back("task 1");
    loop.scheduleMicrotask([&] {
      log.push_back("micro 1a");
      loop.scheduleMicrotask([&] { log.push_back("micro 1b"); });
    });
  });
  loop.post([&] { log.push_back("task 2"); });
  loop.scheduleMicrotask([&] { log.push_back("micro 0"); });
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"micro 0", "task 1", "micro 1a", "micro 1b", "task 2"}));
}

// A frame drawn from a task runs the loop again; the outer turn must not take tasks that the
// inner one already ran.
TEST_F(LoopTest, ATaskThatRunsTheLoopAgainLeavesTheRestInOrder) {
  loop.post([&] {
    log.push_back("outer");
    loop.runUntilIdle();
  });
  loop.post([&] { log.push_back("second"); });
  loop.post([&] { log.push_back("third"); });
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "second", "third"}));
}

TEST_F(LoopTest, TimersFireInDeadlineOrderAndEqualDeadlinesKeepStartOrder) {
  loop.startTimer(30ms, [&] { log.push_back("30"); });
  loop.startTimer(10ms, [&] { log.push_back("10a"); });
  loop.startTimer(20ms, [&] {
    log.push_back("20");
    EXPECT_EQ(loop.now().time_since_epoch(), Duration(20ms));
  });
  loop.startTimer(10ms, [&] { log.push_back("10b"); });
  clock.advance(9ms);
  EXPECT_TRUE(log.empty());
  clock.advance(25ms);
  EXPECT_EQ(log, (std::vector<std::string>{"10a", "10b", "20", "30"}));
}

TEST_F(LoopTest, CancelledTimerNeverFires) {
  bool fired = false;
  const TimerId id = loop.startTimer(10ms, [&] { fired = true; });
  {
    Timer owned(5ms, [&] { fired = true; });
    EXPECT_TRUE(owned.isActive());
  }
  // Due at the same moment as its canceller, but started after it.
  Timer cancelledInsideAnother;
  loop.startTimer(20ms, [&] { cancelledInsideAnother.cancel(); });
  cancelledInsideAnother = Timer(20ms, [&] { fired = true; });
  loop.cancelTimer(id);
  EXPECT_FALSE(loop.isTimerActive(id));
  clock.advance(1s);
  EXPECT_FALSE(fired);
}

TEST_F(LoopTest, PeriodicTimerFiresEveryPeriodUntilCancelled) {
  int ticks = 0;
  Timer timer = Timer::periodic(100ms, [&] {
    ++ticks;
    if (ticks == 3) timer.cancel();
  });
  clock.advance(250ms);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(timer.isActive());
  clock.advance(1s);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.isActive());
}

TEST_F(LoopTest, OneShotTimerIsInactiveAfterFiring) {
  Timer timer(10ms, [] {});
  clock.advance(10ms);
  EXPECT_FALSE(timer.isActive());
}

TEST_F(LoopTest, ZeroDelayTimerStartedByATimerWaitsForTheNextTurn) {
  loop.startTimer(0ms, [&] {
    log.push_back("first");
    loop.startTimer(0ms, [&] { log.push_back("third"); });
    loop.post([&] { log.push_back("second"); });
  });
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(LoopTest, ThrowingCallbackGoesToTheHandlerAndTheLoopGoesOn) {
  std::vector<std::string> errors;
  loop.setUncaughtErrorHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
  });
  loop.post([] { throw std::runtime_error("task"); });
  loop.scheduleMicrotask([] { throw std::runtime_error("micro"); });
  loop.startTimer(1ms, [] { throw std::runtime_error("timer"); });
  loop.post([&] { log.push_back("after"); });
  clock.advance(1ms);
  EXPECT_EQ(errors, (std::vector<std::string>{"micro", "task", "timer"}));
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(LoopTest, PostFromAnotherThreadWakesRun) {
  std::thread worker([&] {
    loop.postFromAnyThread([&] {
      log.push_back("from worker");
      loop.stop();
    });
  });
  loop.run();
  worker.join();
  EXPECT_EQ(log, (std::vector<std::string>{"from worker"}));
}

TEST_F(LoopTest, CurrentIsTheLoopOfThisThreadAndOnlyOneMayExist) {
  EXPECT_EQ(&EventLoop::current(), &loop);
  EXPECT_THROW(EventLoop second, std::logic_error);
  std::thread([] { EXPECT_EQ(EventLoop::currentOrNull(), nullptr); }).join();
}

TEST_F(LoopTest, FdWatchReportsReadinessUntilCancelled) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  std::string received;
  FdWatch watch(fds[0], IoEvent::readable, [&] {
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) received.append(buffer, n);
    if (received == "ping") loop.stop();
  });
  ASSERT_EQ(write(fds[1], "ping", 4), 4);
  loop.run();
  EXPECT_EQ(received, "ping");
  watch.cancel();
  ASSERT_EQ(write(fds[1], "more", 4), 4);
  loop.runUntilIdle();
  EXPECT_EQ(received, "ping");
  close(fds[0]);
  close(fds[1]);
}

// A pipe at its end stays readable, and its watch is armed again after each report: a stop asked
// on the end must still end the run (a server that stops when its input closes hung here).
TEST_F(LoopTest, AStopAskedByAWatchOnADescriptorThatStaysReadyEndsTheRun) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  close(fds[1]);
  int reports = 0;
  FdWatch watch(fds[0], IoEvent::readable, [&] {
    char byte;
    if (read(fds[0], &byte, 1) <= 0) loop.stop();
    ++reports;
  });
  loop.run();
  EXPECT_EQ(reports, 1);
  watch.cancel();
  close(fds[0]);
}

TEST_F(LoopTest, OneDescriptorCanBeWatchedForReadingAndWritingAtOnce) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
  bool readable = false;
  bool writable = false;
  FdWatch reading(fds[0], IoEvent::readable, [&] {
    char byte;
    readable = read(fds[0], &byte, 1) == 1;
  });
  FdWatch writing(fds[0], IoEvent::writable, [&] {
    writable = true;
    writing.cancel();
  });
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  loop.runUntilIdle();
  EXPECT_TRUE(readable);
  EXPECT_TRUE(writable);
  reading.cancel();
  // The caller's descriptor is still open after its watches end.
  EXPECT_EQ(write(fds[0], "y", 1), 1);
  close(fds[0]);
  close(fds[1]);
}

// The toolkit pumps frames with runUntilIdle from inside run(); a stop that falls in such a pump
// still ends the run that asked for it.
TEST(RealClockLoop, AStopInsideANestedRunUntilIdleEndsTheEnclosingRun) {
  EventLoop loop;
  Timer stopper(5ms, [&] { loop.stop(); });
  Timer pumper(1ms, [&] {
    std::this_thread::sleep_for(10ms);  // the stopper is due once the pump turns
    loop.runUntilIdle();
  });
  bool guardEnded = false;
  Timer guard(60s, [&] {
    guardEnded = true;
    loop.stop();
  });
  loop.run();
  EXPECT_FALSE(guardEnded) << "the stop inside the pump was lost";
}

TEST(RealClockLoop, RunWaitsForTheNextTimer) {
  EventLoop loop;
  const TimePoint start = loop.now();
  Timer timer(20ms, [&] { loop.stop(); });
  loop.run();
  EXPECT_GE(loop.now() - start, Duration(20ms));
}

}  // namespace
}  // namespace base

namespace base {
namespace {

TEST(LoopTeardown, PendingWorkThatCallsBackIntoTheLoopIsDestroyedSafely) {
  bool fired = false;
  {
    FakeClock clock;
    EventLoop loop(clock);
    auto timer = std::make_unique<Timer>(10ms, [&] { fired = true; });
    loop.post([timer = std::move(timer)] {});
    loop.startTimer(5ms, [owned = std::make_unique<Timer>(1ms, [&] { fired = true; })] {});
    loop.scheduleMicrotask([watch = FdWatch()] {});
  }
  EXPECT_FALSE(fired);
}

TEST(LoopTeardown, HandlesThatOutliveTheirLoopAreInertAndEndWatchesRunFirst) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::vector<std::string> ended;
  auto loop = std::make_unique<EventLoop>();
  Timer timer(1h, [] {});
  Timer periodic = Timer::periodic(1h, [] {});
  FdWatch watch(fds[0], IoEvent::readable, [] {});
  LoopEndWatch cancelled(*loop, [&] { ended.push_back("cancelled"); });
  cancelled.cancel();
  // While the end watches run the loop is whole: an owner may still cancel what it holds.
  LoopEndWatch first(*loop, [&] {
    ended.push_back("first");
    timer.cancel();
  });
  LoopEndWatch second(*loop, [&] {
    ended.push_back("second");
    EXPECT_TRUE(periodic.isActive());
  });
  loop.reset();
  EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"})) << "newest first, each once";
  EXPECT_FALSE(periodic.isActive());
  EXPECT_FALSE(watch.isActive());
  periodic.cancel();
  watch.cancel();
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace base
