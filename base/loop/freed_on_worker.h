#pragma once

// A shared value whose last holder on the loop that wrapped it lets it go on that loop's kept
// worker thread (the one of work run in order): a large tree takes longer to free than the loop
// may wait, and freed where such trees are made, its room serves the next one. A holder on
// another thread, or after the loop ended, frees it where it is. The value must be safe to free
// on any thread.

#include <memory>
#include <utility>

#include "base/async/future.h"
#include "base/loop/blocking_workers.h"
#include "base/loop/event_loop.h"

namespace base {

template <class T>
std::shared_ptr<T> freedOnWorker(std::shared_ptr<T> value) {
  EventLoop* loop = EventLoop::currentOrNull();
  if (!value || !loop) return value;
  T* held = value.get();
  return std::shared_ptr<T>(held, [inner = std::move(value), loop, alive = loop->lifetime()](T*) mutable {
    if (alive.expired() || EventLoop::currentOrNull() != loop) {
      inner.reset();
      return;
    }
    detach(loop->blockingWorkers().runInOrder<void>([inner = std::move(inner)]() mutable { inner.reset(); }));
  });
}

}  // namespace base
