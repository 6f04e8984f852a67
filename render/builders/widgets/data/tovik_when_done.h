#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "base/async/future.h"

namespace tovik::render {

// Calls one of the two when the future completes (at once when it already has).
template <class T, class OnValue, class OnError>
void tovikWhenDone(const base::Future<T>& future, OnValue onValue, OnError onError) {
  auto state = base::detail::FutureAccess::state(future);
  state->whenDone([state, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
    if (state->hasError()) {
      onError(state->error());
    } else if constexpr (std::is_void_v<T>) {
      onValue();
    } else {
      onValue(state->take(false));
    }
  });
}

}  // namespace tovik::render
