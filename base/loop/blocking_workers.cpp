#include "base/loop/blocking_workers.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace base {

// Shared with the threads, which may outlive the owner once it stopped waiting for them.
struct BlockingWorkers::State {
  struct Worker {
    std::uint64_t id = 0;
    std::thread thread;
    bool finished = false;
    // Its result has been handed to the loop; the thread can be joined and forgotten.
    bool answered = false;
    std::exception_ptr error;
    // Only the loop's thread touches the promise.
    Promise<void> promise;
  };
  std::mutex mutex;
  std::condition_variable someFinished;
  std::list<Worker> running;
  std::uint64_t nextId = 0;
  // Set when the owner ends: a thread that finishes later posts nothing.
  bool ownerGone = false;

  // The kept thread of the work run in order, started with the first, and what waits for it.
  struct Queued {
    Worker* record = nullptr;
    // Posts to the loop that asked, and drops what comes once that loop is gone.
    LoopInbox loop;
    std::function<void()> work;
  };
  std::thread lane;
  std::deque<Queued> laneQueue;
  std::condition_variable laneHasWork;
  bool laneBusy = false;

  // Joins the workers whose results the loop already has.
  void reap() {
    std::list<Worker> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = running.begin(); it != running.end();) {
        auto next = std::next(it);
        if (it->finished && it->answered) done.splice(done.end(), running, it);
        it = next;
      }
    }
    for (Worker& worker : done)
      if (worker.thread.joinable()) worker.thread.join();
  }

  // A thread's work ended: its record and the loop hear of it. Called with the mutex held.
  static void finish(const std::shared_ptr<State>& state, const LoopInbox& loop, Worker& record,
                     std::exception_ptr error) {
    record.finished = true;
    record.error = error;
    // A loop already gone drops it: its owner will not ask for the answer.
    loop.post([state, id = record.id] { state->answer(id); });
    state->someFinished.notify_all();
  }

  // The kept thread: the queued work in order until the owner ends.
  static void runLane(std::shared_ptr<State> state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
      state->laneHasWork.wait(lock, [&] { return state->ownerGone || !state->laneQueue.empty(); });
      if (state->ownerGone) return;
      Queued next = std::move(state->laneQueue.front());
      state->laneQueue.pop_front();
      state->laneBusy = true;
      lock.unlock();
      std::exception_ptr error;
      try {
        next.work();
      } catch (...) {
        error = std::current_exception();
      }
      // What the work captured goes on this thread, before the loop hears of the result.
      next.work = nullptr;
      lock.lock();
      state->laneBusy = false;
      if (state->ownerGone) return;
      finish(state, next.loop, *next.record, error);
    }
  }

  // On the loop: the worker's result answers its future.
  void answer(std::uint64_t id) {
    std::optional<Promise<void>> promise;
    std::exception_ptr error;
    {
      std::lock_guard lock(mutex);
      for (Worker& worker : running) {
        if (worker.id != id) continue;
        promise.emplace(std::move(worker.promise));
        error = worker.error;
        worker.answered = true;
        break;
      }
    }
    if (!promise) return;
    if (error) {
      promise->setError(error);
    } else {
      promise->setValue();
    }
  }
};

BlockingWorkers::BlockingWorkers() : state_(std::make_shared<State>()) {}

BlockingWorkers::~BlockingWorkers() { (void)end(kEndBound); }

bool BlockingWorkers::end(std::chrono::steady_clock::duration bound) {
  std::list<State::Worker> all;
  std::deque<State::Queued> neverRun;
  std::thread lane;
  bool laneBusy = false;
  {
    std::unique_lock lock(state_->mutex);
    if (state_->ownerGone) return true;
    state_->someFinished.wait_for(lock, bound, [this] {
      for (const State::Worker& worker : state_->running)
        if (!worker.finished) return false;
      return true;
    });
    state_->ownerGone = true;
    all.swap(state_->running);
    neverRun.swap(state_->laneQueue);
    lane.swap(state_->lane);
    laneBusy = state_->laneBusy;
  }
  state_->laneHasWork.notify_all();
  bool allEnded = neverRun.empty() && !laneBusy;
  if (lane.joinable()) laneBusy ? lane.detach() : lane.join();
  for (State::Worker& worker : all) {
    if (!worker.thread.joinable()) continue;
    if (worker.finished) {
      worker.thread.join();
    } else {
      // Work that would not end in time goes on alone and reaches nothing of the loop's.
      worker.thread.detach();
      allEnded = false;
    }
  }
  // The futures of work that did not answer break here, on the loop's thread.
  return allEnded;
}

Future<void> BlockingWorkers::runVoid(std::function<void()> work, bool inOrder) {
  state_->reap();
  LoopInbox loop = EventLoop::current().inbox();
  std::lock_guard lock(state_->mutex);
  State::Worker& worker = state_->running.emplace_back();
  worker.id = ++state_->nextId;
  Future<void> future = worker.promise.future();
  if (inOrder) {
    state_->laneQueue.push_back({&worker, loop, std::move(work)});
    if (!state_->lane.joinable()) state_->lane = std::thread([state = state_] { State::runLane(state); });
    state_->laneHasWork.notify_one();
    return future;
  }
  worker.thread = std::thread([loop, state = state_, self = &worker, work = std::move(work)]() mutable {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    // What the work captured goes on this thread, before the loop hears of the result.
    work = nullptr;
    std::lock_guard lock(state->mutex);
    // An owner that stopped waiting took its record with it.
    if (state->ownerGone) return;
    State::finish(state, loop, *self, error);
  });
  return future;
}

}  // namespace base
