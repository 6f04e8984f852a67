#include "base/async/stream_subscription.h"

#include <utility>

namespace base {

StreamSubscription& StreamSubscription::operator=(StreamSubscription&& other) noexcept {
  if (this != &other) {
    cancel();
    stream_ = std::move(other.stream_);
    listener_ = std::move(other.listener_);
  }
  return *this;
}

void StreamSubscription::cancel() {
  if (!listener_) return;
  listener_->active = false;
  if (auto stream = stream_.lock()) stream->removeListener(listener_.get());
  listener_.reset();
  stream_.reset();
}

}  // namespace base
