#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/async/future.h"

namespace tovik::agents {

// Set once by whoever may stop a turn; the running completion reads it between awaits, and what
// waits on a reply's next bytes is told at once, so a stop never waits for the sender.
class CancelToken {
 public:
  bool cancelled() const { return cancelled_; }
  void cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    for (const std::function<void()>& told : std::exchange(listeners_, {})) told();
  }
  // `told` runs once when the token is cancelled, or at once when it already is.
  void whenCancelled(std::function<void()> told) const {
    if (cancelled_) {
      told();
      return;
    }
    listeners_.push_back(std::move(told));
  }

 private:
  bool cancelled_ = false;
  mutable std::vector<std::function<void()>> listeners_;
};

// What `future` gives, or nothing as soon as `cancel` is cancelled: a stop never waits for an
// answer's head, a token or a retry's wait. The work behind `future` goes on; its late result is
// dropped.
template <class T>
base::Future<std::optional<T>> untilCancelled(base::Future<T> future, const std::shared_ptr<const CancelToken>& cancel) {
  auto promise = std::make_shared<base::Promise<std::optional<T>>>();
  base::Future<std::optional<T>> result = promise->future();
  auto state = base::detail::FutureAccess::state(future);
  state->whenDone([promise, state] {
    if (promise->isCompleted()) return;
    if (state->hasError()) {
      promise->setError(state->error());
    } else {
      promise->setValue(std::optional<T>(state->take(state.use_count() == 1)));
    }
  });
  if (cancel) {
    cancel->whenCancelled([promise] {
      if (!promise->isCompleted()) promise->setValue(std::nullopt);
    });
  }
  return result;
}

}  // namespace tovik::agents
