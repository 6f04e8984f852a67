#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/async/stream_subscription.h"
#include "base/loop/event_loop.h"

// Broadcast streams. Events are delivered synchronously unless the controller asks for
// asynchronous delivery (stream_controller.h). Synchronously, StreamController::add calls every
// current listener, in the order they subscribed, before it returns. A listener added during a
// delivery does not see that event; one cancelled during a delivery is skipped.

namespace base {

template <class T>
class StreamController;

namespace detail {

template <class T>
struct Listener : ListenerBase {
  std::function<void(const T&)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
};

template <class T>
class StreamState : public StreamStateBase {
 public:
  void removeListener(const ListenerBase* listener) override {
    const std::size_t removed =
        std::erase_if(listeners, [listener](const auto& each) { return each.get() == listener; });
    if (removed > 0 && listeners.empty() && !closed && onCancel) onCancel();
  }

  // Ends the stream for its listeners without telling them (the controller is gone).
  void detach() {
    for (auto& listener : listeners) listener->active = false;
    listeners.clear();
    closed = true;
  }

  std::vector<std::shared_ptr<Listener<T>>> listeners;
  bool closed = false;
  // Called each time the stream goes from no listener to one.
  std::function<void()> onListen;
  // Called each time the last listener cancels.
  std::function<void()> onCancel;
};

}  // namespace detail

template <class T>
class Stream {
 public:
  Stream() = default;

  // Listening to a stream that has already closed calls `onDone` in a microtask.
  [[nodiscard]] StreamSubscription listen(std::function<void(const T&)> onData,
                                          std::function<void(std::exception_ptr)> onError = {},
                                          std::function<void()> onDone = {}) const {
    auto listener = std::make_shared<detail::Listener<T>>();
    listener->onData = std::move(onData);
    listener->onError = std::move(onError);
    listener->onDone = std::move(onDone);
    if (!state_ || state_->closed) {
      listener->active = false;
      if (listener->onDone) {
        EventLoop::current().scheduleMicrotask([done = listener->onDone] { done(); });
      }
      return StreamSubscription({}, listener);
    }
    const bool first = state_->listeners.empty();
    state_->listeners.push_back(listener);
    StreamSubscription subscription(state_, std::move(listener));
    if (first && state_->onListen) state_->onListen();
    return subscription;
  }

 private:
  friend class StreamController<T>;
  explicit Stream(std::shared_ptr<detail::StreamState<T>> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::StreamState<T>> state_;
};

}  // namespace base
