#pragma once

#include <stdexcept>

#include "base/async/stream.h"

namespace base {

// The writing end of a broadcast Stream (delivery is synchronous; see stream.h). Destroying the
// controller ends every subscription without a done event.
template <class T>
class StreamController {
 public:
  StreamController() : state_(std::make_shared<detail::StreamState<T>>()) {}
  ~StreamController() {
    if (state_) state_->detach();
  }
  StreamController(StreamController&&) noexcept = default;
  StreamController& operator=(StreamController&& other) noexcept {
    if (this != &other) {
      if (state_) state_->detach();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  StreamController(const StreamController&) = delete;
  StreamController& operator=(const StreamController&) = delete;

  Stream<T> stream() const { return Stream<T>(state_); }

  bool hasListeners() const { return !state_->listeners.empty(); }
  // Runs each time the stream goes from no listener to one, after that listener is added, so
  // an event it adds reaches the new listener.
  void setOnListen(std::function<void()> onListen) { state_->onListen = std::move(onListen); }
  bool isClosed() const { return state_->closed; }

  void add(const T& event) {
    checkOpen();
    for (const auto& listener : snapshot()) {
      if (listener->active && listener->onData) listener->onData(event);
    }
  }

  // Listeners without an error callback leave the error to the loop's uncaught-error handler.
  void addError(std::exception_ptr error) {
    checkOpen();
    bool handled = false;
    for (const auto& listener : snapshot()) {
      if (!listener->active) continue;
      if (listener->onError) {
        listener->onError(error);
        handled = true;
      }
    }
    if (!handled) {
      if (EventLoop* loop = EventLoop::currentOrNull()) loop->reportUncaughtError(error);
    }
  }

  // Sends done to every listener and ends their subscriptions. Closing twice does nothing.
  void close() {
    if (state_->closed) return;
    state_->closed = true;
    auto listeners = std::move(state_->listeners);
    state_->listeners.clear();
    for (const auto& listener : listeners) {
      if (!listener->active) continue;
      listener->active = false;
      if (listener->onDone) listener->onDone();
    }
  }

 private:
  void checkOpen() const {
    if (state_->closed) throw std::logic_error("Cannot add an event to a closed stream");
  }

  // Listeners may subscribe or cancel while an event is being delivered.
  std::vector<std::shared_ptr<detail::Listener<T>>> snapshot() const { return state_->listeners; }

  std::shared_ptr<detail::StreamState<T>> state_;
};

}  // namespace base
