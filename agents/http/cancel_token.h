#pragma once

#include <functional>
#include <utility>
#include <vector>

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

}  // namespace tovik::agents
