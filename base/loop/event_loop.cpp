#include "base/loop/event_loop.h"

#include "base/loop/blocking_workers.h"
#include "base/loop/task_zone.h"

// Before any Asio header.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif

#include <fcntl.h>

#include <asio/executor_work_guard.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/post.hpp>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/loop/event_loop_asio.h"
#include "base/loop/loop_wake_count.h"
#include "base/loop/task_queue.h"

namespace base {
namespace {

thread_local EventLoop* currentLoop = nullptr;
// How often the thread's loop woke from sleep (one loop a thread, so one count).
thread_local std::uint64_t loopWakes = 0;

void printUncaughtError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Uncaught exception on the event loop: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Uncaught exception on the event loop\n");
  }
}

constexpr Duration kMinimumPeriod = std::chrono::milliseconds(1);

}  // namespace

struct LoopInbox::State {
  explicit State(asio::io_context& context) : io(&context) {}
  std::mutex mutex;
  std::vector<Task> tasks;
  // None once the loop has ended.
  asio::io_context* io = nullptr;
};

struct EventLoop::Impl {
  struct TimerEntry {
    TimePoint deadline;
    std::uint64_t sequence = 0;
    Duration period{};
    TimerKind kind = TimerKind::oneShot;
    Task callback;
  };

  struct Watch {
    std::unique_ptr<asio::posix::stream_descriptor> descriptor;
    IoEvent event = IoEvent::readable;
    std::shared_ptr<std::function<void()>> onReady;
  };

  explicit Impl(const Clock* clock) : clock(clock) {}

  // Declared first so it is destroyed last: pending handlers refer to the members below only
  // through ids that they look up.
  asio::io_context io{1};
  asio::executor_work_guard<asio::io_context::executor_type> keepAlive = asio::make_work_guard(io);

  const Clock* clock = nullptr;
  TaskQueue tasks;
  TaskQueue microtasks;
  std::uint64_t nextSequence = 1;
  std::unordered_map<TimerId, TimerEntry> timers;
  std::set<std::tuple<TimePoint, std::uint64_t, TimerId>> timerOrder;
  std::map<std::uint64_t, Watch> watches;
  std::uint64_t nextWatchId = 1;
  std::map<std::uint64_t, std::function<void()>> endWatches;
  std::uint64_t nextEndWatchId = 1;
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
  std::unique_ptr<BlockingWorkers> workers;
  std::function<void(std::exception_ptr)> uncaughtErrorHandler = printUncaughtError;

  std::shared_ptr<LoopInbox::State> inbox = std::make_shared<LoopInbox::State>(io);
  std::atomic<bool> stopRequested{false};
  // How many run() calls are active; a stop asked for inside a nested runUntilIdle belongs to them.
  int runDepth = 0;

  TimePoint now() const { return clock ? clock->now() : std::chrono::steady_clock::now(); }

  void report(std::exception_ptr error) {
    if (uncaughtErrorHandler) {
      uncaughtErrorHandler(std::move(error));
    } else {
      printUncaughtError(std::move(error));
    }
  }

  template <class F>
  void guarded(F& f) {
    try {
      f();
    } catch (...) {
      report(std::current_exception());
    }
  }

  bool drainMicrotasks() {
    if (microtasks.empty()) return false;
    while (!microtasks.empty()) {
      Task task = microtasks.pop();
      guarded(task);
    }
    return true;
  }

  bool takeForeignTasks() {
    std::vector<Task> taken;
    {
      std::lock_guard lock(inbox->mutex);
      taken.swap(inbox->tasks);
    }
    for (Task& task : taken) tasks.push(std::move(task));
    return !taken.empty();
  }

  void schedule(TimerId id, TimerEntry& entry, TimePoint deadline) {
    entry.deadline = deadline;
    entry.sequence = nextSequence++;
    timerOrder.emplace(deadline, entry.sequence, id);
  }

  bool fireDueTimers() {
    bool fired = false;
    const TimePoint current = now();
    // Timers started while firing wait for the next turn, even with a zero delay.
    const std::uint64_t firstNew = nextSequence;
    while (true) {
      auto it = timerOrder.begin();
      while (it != timerOrder.end() && std::get<0>(*it) <= current && std::get<1>(*it) >= firstNew) ++it;
      if (it == timerOrder.end() || std::get<0>(*it) > current) break;
      const TimerId id = std::get<2>(*it);
      timerOrder.erase(it);
      auto entryIt = timers.find(id);
      TimerEntry& entry = entryIt->second;
      Task callback = std::move(entry.callback);
      if (entry.kind == TimerKind::periodic) {
        TimePoint next = entry.deadline + entry.period;
        if (next <= current) next = current + entry.period;
        schedule(id, entry, next);
      } else {
        timers.erase(entryIt);
      }
      guarded(callback);
      // The callback may have cancelled its own periodic timer.
      auto again = timers.find(id);
      if (again != timers.end()) again->second.callback = std::move(callback);
      drainMicrotasks();
      fired = true;
    }
    return fired;
  }

  bool runTasks() {
    const std::size_t count = tasks.size();
    // A task may run the loop again (a frame drawn from a task does), which takes some of the
    // counted tasks; the queue is then emptier than the count says.
    for (std::size_t i = 0; i < count && !tasks.empty() && !stopRequested.load(std::memory_order_relaxed);
         ++i) {
      Task task = tasks.pop();
      guarded(task);
      drainMicrotasks();
    }
    return count > 0;
  }

  // One handler at a time, so that a stop asked by a handler is seen at once: a descriptor that
  // stays ready (a pipe at its end) is re-armed by its own handler, and a plain poll() would run it
  // again and again without returning.
  bool pollReadyIo() {
    constexpr int kMostHandlersPerTurn = 256;
    int ran = 0;
    while (ran < kMostHandlersPerTurn && !stopRequested.load() && io.poll_one() > 0) ++ran;
    return ran > 0;
  }

  bool turn() {
    bool worked = drainMicrotasks();
    worked |= takeForeignTasks();
    worked |= fireDueTimers();
    worked |= pollReadyIo();
    worked |= runTasks();
    return worked;
  }

  void arm(std::uint64_t id) {
    Watch& watch = watches.at(id);
    const auto type = watch.event == IoEvent::readable ? asio::posix::stream_descriptor::wait_read
                                                       : asio::posix::stream_descriptor::wait_write;
    watch.descriptor->async_wait(type, [this, id](const asio::error_code& error) {
      if (error == asio::error::operation_aborted) return;
      auto it = watches.find(id);
      if (it == watches.end()) return;
      // Held here because the callback may end its own watch.
      std::shared_ptr<std::function<void()>> onReady = it->second.onReady;
      guarded(*onReady);
      drainMicrotasks();
      // After an error the callback has seen the descriptor fail; waiting again would spin.
      if (!error && watches.count(id)) arm(id);
    });
  }
};

EventLoop::EventLoop() : EventLoop(nullptr) {}

EventLoop::EventLoop(const Clock& clock) : EventLoop(&clock) {}

EventLoop::EventLoop(const Clock* clock) : impl_(std::make_unique<Impl>(clock)) {
  if (currentLoop) throw std::logic_error("An event loop already exists on this thread");
  currentLoop = this;
}

EventLoop::~EventLoop() {
  // Workers post their answers to this loop, so they end while it is whole.
  impl_->workers.reset();
  // Owners of objects bound to the loop let go of them while it is whole, newest first; a watch
  // may end other watches.
  while (!impl_->endWatches.empty()) {
    auto last = std::prev(impl_->endWatches.end());
    std::function<void()> onEnd = std::move(last->second);
    impl_->endWatches.erase(last);
    if (onEnd) impl_->guarded(onEnd);
  }
  // From here on handles find the loop gone and leave it alone.
  impl_->alive.reset();
  {
    std::lock_guard lock(impl_->inbox->mutex);
    impl_->inbox->io = nullptr;
  }
  impl_->watches.clear();
  // Pending work may own timers, promises or watches that call back into the loop as they are
  // destroyed (a dropped promise schedules its continuations), so it goes while the loop is whole.
  for (int round = 0; round < 100; ++round) {
    TaskQueue tasks = std::move(impl_->tasks);
    TaskQueue microtasks = std::move(impl_->microtasks);
    std::unordered_map<TimerId, Impl::TimerEntry> timers = std::move(impl_->timers);
    std::vector<Task> foreignTasks;
    {
      std::lock_guard lock(impl_->inbox->mutex);
      foreignTasks.swap(impl_->inbox->tasks);
    }
    impl_->tasks.clear();
    impl_->microtasks.clear();
    impl_->timers.clear();
    impl_->timerOrder.clear();
    if (tasks.empty() && microtasks.empty() && timers.empty() && foreignTasks.empty()) break;
  }
  if (currentLoop == this) currentLoop = nullptr;
}

EventLoop& EventLoop::current() {
  if (!currentLoop) throw std::logic_error("No event loop on this thread");
  return *currentLoop;
}

EventLoop* EventLoop::currentOrNull() noexcept { return currentLoop; }

void EventLoop::post(Task task) { impl_->tasks.push(bindToCurrentZone(std::move(task))); }

void EventLoop::postFromAnyThread(Task task) { (void)LoopInbox(impl_->inbox).post(std::move(task)); }

LoopInbox EventLoop::inbox() const { return LoopInbox(impl_->inbox); }

bool LoopInbox::post(Task task) const {
  std::lock_guard lock(state_->mutex);
  if (!state_->io) return false;
  const bool wasEmpty = state_->tasks.empty();
  state_->tasks.push_back(std::move(task));
  // Woken under the lock, so the loop cannot end between the push and the wake.
  if (wasEmpty) asio::post(*state_->io, [] {});
  return true;
}

void EventLoop::scheduleMicrotask(Task task) { impl_->microtasks.push(bindToCurrentZone(std::move(task))); }

TimerId EventLoop::startTimer(Duration delay, Task callback, TimerKind kind) {
  if (delay < Duration::zero()) delay = Duration::zero();
  if (kind == TimerKind::periodic && delay < kMinimumPeriod) delay = kMinimumPeriod;
  const TimerId id = impl_->nextSequence;
  Impl::TimerEntry& entry = impl_->timers[id];
  entry.period = delay;
  entry.kind = kind;
  entry.callback = bindToCurrentZone(std::move(callback));
  impl_->schedule(id, entry, now() + delay);
  return id;
}

void EventLoop::cancelTimer(TimerId id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  impl_->timerOrder.erase({it->second.deadline, it->second.sequence, id});
  impl_->timers.erase(it);
}

bool EventLoop::isTimerActive(TimerId id) const { return impl_->timers.count(id) > 0; }

std::optional<TimePoint> EventLoop::nextTimerDeadline() const {
  if (impl_->timerOrder.empty()) return std::nullopt;
  return std::get<0>(*impl_->timerOrder.begin());
}

TimePoint EventLoop::now() const { return impl_->now(); }

std::uint64_t loopWakeCount() { return loopWakes; }

void EventLoop::run() {
  Impl& impl = *impl_;
  ++impl.runDepth;
  struct LeaveRun {
    int& depth;
    ~LeaveRun() { --depth; }
  } leave{impl.runDepth};
  while (!impl.stopRequested.load()) {
    if (impl.turn()) continue;
    if (impl.stopRequested.load()) break;
    const auto deadline = nextTimerDeadline();
    if (deadline && !impl.clock) {
      const Duration wait = *deadline - impl.now();
      if (wait > Duration::zero()) {
        impl.io.run_one_for(wait);
        ++loopWakes;
      }
    } else {
      impl.io.run_one();
      ++loopWakes;
    }
  }
  impl.stopRequested.store(false);
}

void EventLoop::stop() {
  impl_->stopRequested.store(true);
  asio::post(impl_->io, [] {});
}

void EventLoop::runUntilIdle() {
  while (!impl_->stopRequested.load() && impl_->turn()) {
  }
  // A frame pumped from inside run() must leave run()'s stop to it, or run() waits forever.
  if (impl_->runDepth == 0) impl_->stopRequested.store(false);
}

void EventLoop::setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler) {
  impl_->uncaughtErrorHandler = std::move(handler);
}

void EventLoop::reportUncaughtError(std::exception_ptr error) { impl_->report(std::move(error)); }

asio::io_context& ioContextOf(EventLoop& loop) { return loop.impl_->io; }

std::weak_ptr<const void> EventLoop::lifetime() const { return impl_->alive; }

BlockingWorkers& EventLoop::blockingWorkers() {
  if (!impl_->workers) impl_->workers = std::make_unique<BlockingWorkers>();
  return *impl_->workers;
}

bool EventLoop::endWorkers(Duration bound) {
  if (!impl_->workers) return true;
  const bool allEnded = impl_->workers->end(bound);
  impl_->workers.reset();
  return allEnded;
}

std::uint64_t EventLoop::addEndWatch(std::function<void()> onEnd) {
  const std::uint64_t id = impl_->nextEndWatchId++;
  impl_->endWatches.emplace(id, std::move(onEnd));
  return id;
}

void EventLoop::removeEndWatch(std::uint64_t id) { impl_->endWatches.erase(id); }

std::uint64_t EventLoop::addFdWatch(int fd, IoEvent event, std::function<void()> onReady) {
  // Each watch waits on its own duplicate, so one descriptor can be watched for reading and for
  // writing at once, and the caller's descriptor is never closed by us.
  const int duplicate = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (duplicate < 0) throw std::system_error(errno, std::generic_category(), "Cannot watch file descriptor");
  const std::uint64_t id = impl_->nextWatchId++;
  Impl::Watch watch;
  watch.descriptor = std::make_unique<asio::posix::stream_descriptor>(impl_->io, duplicate);
  watch.event = event;
  watch.onReady = std::make_shared<std::function<void()>>(bindToCurrentZone(std::move(onReady)));
  impl_->watches.emplace(id, std::move(watch));
  impl_->arm(id);
  return id;
}

void EventLoop::removeFdWatch(std::uint64_t id) {
  auto it = impl_->watches.find(id);
  if (it == impl_->watches.end()) return;
  it->second.descriptor->cancel();
  impl_->watches.erase(it);
}

}  // namespace base
