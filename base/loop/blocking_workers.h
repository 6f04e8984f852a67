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

 private:
  Future<void> runVoid(std::function<void()> work);

  struct State;
  std::shared_ptr<State> state_;
};

template <class T>
Future<T> BlockingWorkers::run(std::function<T()> work) {
  if constexpr (std::is_void_v<T>) {
    return runVoid(std::move(work));
  } else {
    auto result = std::make_shared<std::optional<T>>();
    return runVoid([result, work = std::move(work)] { result->emplace(work()); }).then([result] {
      return std::move(**result);
    });
  }
}

}  // namespace base
