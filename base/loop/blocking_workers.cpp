#include "base/loop/blocking_workers.h"

#include <list>
#include <mutex>
#include <thread>

namespace base {

struct BlockingWorkers::State {
  struct Worker {
    std::thread thread;
    bool finished = false;
  };
  std::mutex mutex;
  std::list<Worker> running;

  // Joins the workers that have already handed their result to the loop.
  void reap() {
    std::list<Worker> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = running.begin(); it != running.end();) {
        auto next = std::next(it);
        if (it->finished) done.splice(done.end(), running, it);
        it = next;
      }
    }
    for (Worker& worker : done) worker.thread.join();
  }
};

BlockingWorkers::BlockingWorkers() : state_(std::make_unique<State>()) {}

BlockingWorkers::~BlockingWorkers() {
  std::list<State::Worker> all;
  {
    std::lock_guard lock(state_->mutex);
    all.swap(state_->running);
  }
  for (State::Worker& worker : all) worker.thread.join();
}

Future<void> BlockingWorkers::runVoid(std::function<void()> work) {
  state_->reap();
  EventLoop& loop = EventLoop::current();
  Promise<void> promise;
  Future<void> future = promise.future();
  std::lock_guard lock(state_->mutex);
  State::Worker& worker = state_->running.emplace_back();
  State* state = state_.get();
  State::Worker* self = &worker;
  worker.thread = std::thread([&loop, promise = std::move(promise), state, self, work = std::move(work)]() mutable {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    // The promise belongs to the loop's thread: it travels there untouched.
    loop.postFromAnyThread([promise = std::move(promise), error]() mutable {
      if (error) {
        promise.setError(error);
      } else {
        promise.setValue();
      }
    });
    std::lock_guard lock(state->mutex);
    self->finished = true;
  });
  return future;
}

}  // namespace base
