#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "base/async/future.h"

namespace base {

// Short-lived threads for blocking work that would stall the loop (a large file read, a walk
// of a big folder): each call runs on a thread of its own and answers on the loop that asked.
// The work must not touch the loop's objects. Destroying the owner waits for the threads still
// running, up to a bound, so it goes before its loop; work still running then goes on alone, its
// future broken, and nothing of it reaches the loop.
class BlockingWorkers {
 public:
  // How long the owner's end waits for work still running when nothing else is said.
  static constexpr std::chrono::milliseconds kEndBound{1000};

  BlockingWorkers();
  ~BlockingWorkers();
  // Waits up to `bound` for the running work, then lets what is left go on alone; true when all
  // of it ended. Nothing may be run afterwards.
  bool end(std::chrono::steady_clock::duration bound);
  BlockingWorkers(const BlockingWorkers&) = delete;
  BlockingWorkers& operator=(const BlockingWorkers&) = delete;

  // The work's result; an exception of the work fails the future.
  template <class T>
  Future<T> run(std::function<T()> work);
  // The same, on one kept thread that runs such work one after another in the order given: what
  // it allocates and frees stays in one heap of the allocator, where a new thread for each would
  // leave each of its heaps holding the room of the largest work it ran.
  template <class T>
  Future<T> runInOrder(std::function<T()> work);

 private:
  Future<void> runVoid(std::function<void()> work, bool inOrder);

  struct State;
  std::shared_ptr<State> state_;
};

template <class T>
Future<T> BlockingWorkers::run(std::function<T()> work) {
  if constexpr (std::is_void_v<T>) {
    return runVoid(std::move(work), false);
  } else {
    auto result = std::make_shared<std::optional<T>>();
    return runVoid([result, work = std::move(work)] { result->emplace(work()); }, false).then([result] {
      return std::move(**result);
    });
  }
}

template <class T>
Future<T> BlockingWorkers::runInOrder(std::function<T()> work) {
  if constexpr (std::is_void_v<T>) {
    return runVoid(std::move(work), true);
  } else {
    auto result = std::make_shared<std::optional<T>>();
    return runVoid([result, work = std::move(work)] { result->emplace(work()); }, true).then([result] {
      return std::move(**result);
    });
  }
}

}  // namespace base
