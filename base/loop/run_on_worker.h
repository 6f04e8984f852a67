#pragma once

// The one way to run blocking work off the loop: the work runs on a thread of the current loop's
// workers and its result (or exception) answers the future on that loop. The work must not touch
// the loop's objects; what it needs travels in its captures. The loop waits for work still
// running as it ends.

#include <functional>
#include <type_traits>
#include <utility>

#include "base/async/future.h"
#include "base/loop/blocking_workers.h"
#include "base/loop/event_loop.h"

namespace base {

template <class Work>
Future<std::invoke_result_t<Work&>> runOnWorker(Work work) {
  using Result = std::invoke_result_t<Work&>;
  return EventLoop::current().blockingWorkers().run<Result>(std::function<Result()>(std::move(work)));
}

}  // namespace base
