/*
 * Runs each job on its own thread and posts the outcome to the event loop that was current when
 * run was called. A list under a mutex tracks the threads: each marks itself finished as its last
 * step, the next run joins those marked, and the destructor joins the rest.
 */
#include "platform/store/blocking_workers.h"

#include <list>
#include <mutex>
#include <thread>

namespace tovik::platform {

struct BlockingWorkers::State {
  struct Worker {
    std::thread thread;
    bool finished = false;
  };
  std::mutex mutex;
  std::list<Worker> running;

  void reap() {
    std::list<Worker> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = running.begin(); it != running.end();) {
        auto next = std::next(it);
        // The node moves between lists without a copy; joining waits until the mutex is free.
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
    // Swapped out so that the joins happen without the mutex, which a running worker still needs
    // to mark itself finished. The swap keeps each node's address, so the worker's pointer to it
    // stays valid.
    all.swap(state_->running);
  }
  for (auto& worker : all) worker.thread.join();
}

base::Future<void> BlockingWorkers::run(std::function<void()> work) {
  state_->reap();
  base::EventLoop& loop = base::EventLoop::current();
  base::Promise<void> promise;
  base::Future<void> future = promise.future();
  // Held until worker.thread is assigned, so reap cannot find a finished node whose thread is not
  // stored yet.
  std::lock_guard lock(state_->mutex);
  auto& worker = state_->running.emplace_back();
  State* state = state_.get();
  State::Worker* self = &worker;
  worker.thread =
      std::thread([&loop, promise = std::move(promise), state, self, work = std::move(work)]() mutable {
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

}  // namespace tovik::platform
