/*
 * Starts the warm-up requests and reports when the blocking ones of priority 0 have finished or
 * the wait has run out. The callbacks and the timer share one heap-held state, so whichever comes
 * first completes the result and the others find it completed.
 */
#include "render/builders/precache/precache_coordinator.h"

#include <chrono>
#include <memory>

#include "base/loop/event_loop.h"

namespace tovik::render {
namespace {

// Completes when the request has, with or without a failure.
base::Future<void> safeWarm(const PrecacheRequest& request) {
  auto promise = std::make_shared<base::Promise<void>>();
  base::Future<void> done = promise->future();
  try {
    base::Future<void> started = request.start ? request.start() : base::makeReadyFuture();
    base::detail::FutureAccess::state(started)->whenDone([promise] {
      if (!promise->isCompleted()) promise->setValue();
    });
  } catch (...) {
    promise->setValue();
  }
  return done;
}

}  // namespace

base::Future<void> PrecacheCoordinator::warmAll(const std::vector<PrecacheRequest>& requests) {
  struct Wait {
    base::Promise<void> promise;
    std::size_t remaining = 0;
    base::TimerId timer = 0;
  };
  auto wait = std::make_shared<Wait>();
  base::Future<void> result = wait->promise.future();
  std::vector<const PrecacheRequest*> blocking;
  for (const PrecacheRequest& request : requests) {
    // These are started and their futures dropped, so they never delay the result.
    if (!request.blocking || request.priority != 0) (void)safeWarm(request);
    else blocking.push_back(&request);
  }
  if (blocking.empty()) {
    wait->promise.setValue();
    return result;
  }
  base::EventLoop& loop = base::EventLoop::current();
  // Set to the full number before any request starts, so a callback that runs at once cannot reach
  // zero early.
  wait->remaining = blocking.size();
  wait->timer = loop.startTimer(std::chrono::milliseconds(kWaitMs), [wait] {
    if (!wait->promise.isCompleted()) wait->promise.setValue();
  });
  for (const PrecacheRequest* request : blocking) {
    base::detail::FutureAccess::state(safeWarm(*request))->whenDone([wait, &loop] {
      // With three requests the count goes 2, 1, 0 and only the last goes on; after a timeout even
      // that one stops here.
      if (--wait->remaining > 0 || wait->promise.isCompleted()) return;
      loop.cancelTimer(wait->timer);
      wait->promise.setValue();
    });
  }
  return result;
}

}  // namespace tovik::render
