#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "base/loop/clock.h"
#include "base/loop/unique_function.h"

namespace asio {
class io_context;
}

namespace base {

class BlockingWorkers;

using Task = UniqueFunction<void()>;
using TimerId = std::uint64_t;

enum class TimerKind { oneShot, periodic };
enum class IoEvent { readable, writable };

// Posts to a loop from any thread, also from one that may still run after the loop is gone:
// what is posted once the loop has ended is dropped, on the posting thread.
class LoopInbox {
 public:
  struct State;
  explicit LoopInbox(std::shared_ptr<State> state) : state_(std::move(state)) {}
  // False when the loop has ended and the task was dropped.
  bool post(Task task) const;

 private:
  std::shared_ptr<State> state_;
};

// The one event loop of a thread (the UI thread in the studio).
//
// One turn of the loop: drain the microtask queue, fire the timers that are due (in deadline
// order; equal deadlines in the order they were started), deliver I/O readiness, then run the
// tasks that were queued when the turn began. The microtask queue is drained again after every
// task, timer callback and I/O callback, so a microtask always runs before the next task.
//
// An exception escaping a task, microtask, timer or I/O callback does not stop the loop: it goes
// to the uncaught-error handler (by default a line on standard error).
//
// The end of a loop ends what it still holds: first the end watches run (owners of objects bound
// to the loop release them there), then pending work is dropped without running. Handles that
// outlive the loop (Timer, FdWatch, LoopEndWatch) become inert instead of reaching back.
class EventLoop {
 public:
  // A loop on the steady clock.
  EventLoop();
  // A loop on a clock driven by hand (FakeClock): its timers fire only when that clock is
  // advanced, and `run` waits only for I/O and posted work, never for a deadline.
  explicit EventLoop(const Clock& clock);
  ~EventLoop();

  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The loop created on the calling thread. Throws std::logic_error when there is none.
  static EventLoop& current();
  static EventLoop* currentOrNull() noexcept;

  void post(Task task);
  // The only member that may be called from another thread: worker results come back this way.
  void postFromAnyThread(Task task);
  // A handle for posting from another thread that may outlive the loop (see LoopInbox).
  [[nodiscard]] LoopInbox inbox() const;
  void scheduleMicrotask(Task task);

  // Starts a timer; a periodic timer first fires one period from now. Timer (timer.h) is the
  // owning handle most code wants.
  TimerId startTimer(Duration delay, Task callback, TimerKind kind = TimerKind::oneShot);
  // Cancelling an unknown, fired or cancelled timer does nothing.
  void cancelTimer(TimerId id);
  // True while the timer will still fire: not fired (one-shot) and not cancelled.
  bool isTimerActive(TimerId id) const;
  std::optional<TimePoint> nextTimerDeadline() const;
  TimePoint now() const;

  // Runs until `stop`. With nothing ready it blocks for I/O, posted work or the next deadline.
  void run();
  // Makes `run` return after the current callback. Callable from any thread. A stop requested
  // while the loop is not running makes the next `run` return at once.
  void stop();
  // Runs everything that is ready now, without waiting, until nothing is left. A watched
  // descriptor that stays ready (its callback does not consume what is there) keeps it busy.
  void runUntilIdle();

  // Waits up to `bound` for work still running on the loop's workers, then lets what is left go
  // on alone (its futures broken); true when all of it ended. The loop's end does this with
  // BlockingWorkers::kEndBound. A program that must end within a bound calls it first and, on
  // false, ends without running destructors that such work may still need.
  bool endWorkers(Duration bound);

  void setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler);
  void reportUncaughtError(std::exception_ptr error);

  // Expires as the loop begins to end; a handle that may outlive the loop checks it before it
  // reaches back.
  [[nodiscard]] std::weak_ptr<const void> lifetime() const;
  // The threads that run this loop's blocking work (runOnWorker); the loop waits for them as it
  // ends, before anything else of it goes.
  [[nodiscard]] BlockingWorkers& blockingWorkers();

 private:
  friend class FdWatch;
  friend class LoopEndWatch;
  friend asio::io_context& ioContextOf(EventLoop& loop);
  explicit EventLoop(const Clock* clock);
  std::uint64_t addFdWatch(int fd, IoEvent event, std::function<void()> onReady);
  void removeFdWatch(std::uint64_t id);
  std::uint64_t addEndWatch(std::function<void()> onEnd);
  void removeEndWatch(std::uint64_t id);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace base
