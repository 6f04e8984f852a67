#include "base/loop/blocking_workers.h"

#include <condition_variable>
#include <cstdint>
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
    for (Worker& worker : done) worker.thread.join();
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
  }
  bool allEnded = true;
  for (State::Worker& worker : all) {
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

Future<void> BlockingWorkers::runVoid(std::function<void()> work) {
  state_->reap();
  LoopInbox loop = EventLoop::current().inbox();
  std::lock_guard lock(state_->mutex);
  State::Worker& worker = state_->running.emplace_back();
  worker.id = ++state_->nextId;
  Future<void> future = worker.promise.future();
  worker.thread = std::thread([loop, state = state_, self = &worker, id = worker.id, work = std::move(work)]() mutable {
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
    self->finished = true;
    self->error = error;
    // A loop already gone drops it: its owner will not ask for the answer.
    loop.post([state, id] { state->answer(id); });
    state->someFinished.notify_all();
  });
  return future;
}

}  // namespace base
