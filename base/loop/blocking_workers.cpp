#include "base/loop/blocking_workers.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "base/loop/loop_end_watch.h"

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
  // An owner that outlives its loop (an object of the whole process) ends its work with the loop,
  // so no thread posts to a loop that is gone. Touched on the loop's thread only.
  EventLoop* watchedLoop = nullptr;
  LoopEndWatch loopEnd;
  bool endedWithLoop = false;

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

  // Waits up to `bound` for the running work, then lets what is left go on alone.
  bool endAll(std::chrono::steady_clock::duration bound) {
    std::list<Worker> all;
    {
      std::unique_lock lock(mutex);
      if (ownerGone) return true;
      someFinished.wait_for(lock, bound, [this] {
        for (const Worker& worker : running)
          if (!worker.finished) return false;
        return true;
      });
      ownerGone = true;
      all.swap(running);
    }
    bool allEnded = true;
    for (Worker& worker : all) {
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

  // On the loop's thread, for each run: the loop's end ends the work too.
  void watch(EventLoop& loop) {
    if (watchedLoop == &loop) return;
    watchedLoop = &loop;
    loopEnd = LoopEndWatch(loop, [this] {
      loopEnd.cancel();
      (void)endAll(std::chrono::steady_clock::duration::zero());
      endedWithLoop = true;
    });
  }
};

BlockingWorkers::BlockingWorkers() : state_(std::make_shared<State>()) {}

BlockingWorkers::~BlockingWorkers() { (void)end(kEndBound); }

bool BlockingWorkers::end(std::chrono::steady_clock::duration bound) {
  state_->loopEnd.cancel();
  return state_->endAll(bound);
}

Future<void> BlockingWorkers::runVoid(std::function<void()> work) {
  EventLoop& loop = EventLoop::current();
  // A later loop gets work of its own: what the ended one left goes on with the old record.
  if (state_->endedWithLoop) state_ = std::make_shared<State>();
  state_->reap();
  state_->watch(loop);
  std::lock_guard lock(state_->mutex);
  State::Worker& worker = state_->running.emplace_back();
  worker.id = ++state_->nextId;
  Future<void> future = worker.promise.future();
  worker.thread = std::thread([&loop, state = state_, self = &worker, id = worker.id, work = std::move(work)]() mutable {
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
    loop.postFromAnyThread([state, id] { state->answer(id); });
    state->someFinished.notify_all();
  });
  return future;
}

}  // namespace base
