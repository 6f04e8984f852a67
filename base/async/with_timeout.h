#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/async/future.h"

namespace base {

namespace detail {
TimeoutError makeTimeoutError(Duration timeout);
}

// The result of `future` if it completes within `timeout`; otherwise fails with TimeoutError.
// The work behind `future` is not cancelled: its late result is dropped.
template <class T>
Future<T> withTimeout(Future<T> future, Duration timeout) {
  struct Context {
    Promise<T> promise;
    TimerId timer = 0;
  };
  EventLoop& loop = EventLoop::current();
  auto context = std::make_shared<Context>();
  Future<T> result = context->promise.future();
  context->timer = loop.startTimer(timeout, [context, timeout] {
    if (!context->promise.isCompleted()) {
      context->promise.setError(std::make_exception_ptr(detail::makeTimeoutError(timeout)));
    }
  });
  auto state = detail::FutureAccess::state(future);
  state->whenDone([context, state, &loop] {
    if (context->promise.isCompleted()) return;
    loop.cancelTimer(context->timer);
    if (state->hasError()) {
      context->promise.setError(state->error());
    } else if constexpr (std::is_void_v<T>) {
      context->promise.setValue();
    } else {
      context->promise.setValue(state->take(state.use_count() == 1));
    }
  });
  return result;
}

}  // namespace base
