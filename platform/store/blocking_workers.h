#pragma once

#include <functional>
#include <memory>

#include "base/async/future.h"

namespace tovik::platform {

// Short-lived threads for blocking file work (waiting on a file lock, fsync): each call runs on
// a thread of its own and completes its future on the loop that asked. Destroying the owner
// waits for threads still running.
class BlockingWorkers {
 public:
  BlockingWorkers();
  ~BlockingWorkers();
  BlockingWorkers(const BlockingWorkers&) = delete;
  BlockingWorkers& operator=(const BlockingWorkers&) = delete;

  // An exception of `work` fails the future.
  base::Future<void> run(std::function<void()> work);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tovik::platform
