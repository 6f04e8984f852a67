#pragma once

#include <stdexcept>

#include "base/async/stream.h"

namespace base {

// How a controller hands its events to the listeners.
enum class StreamDelivery {
  // Inside add, before it returns (see stream.h).
  synchronous,
  // Each event, error and the done in a later microtask of its own, in the order they were
  // added, to the listeners subscribed when it was added; a subscription cancelled before then
  // does not receive it.
  asynchronous,
};

// The writing end of a broadcast Stream. Destroying the controller ends every subscription
// without a done event (events not yet delivered asynchronously are dropped).
template <class T>
class StreamController {
 public:
  explicit StreamController(StreamDelivery delivery = StreamDelivery::synchronous)
      : state_(std::make_shared<detail::StreamState<T>>()), delivery_(delivery) {}
  ~StreamController() {
    if (state_) state_->detach();
  }
  StreamController(StreamController&&) noexcept = default;
  StreamController& operator=(StreamController&& other) noexcept {
    if (this != &other) {
      if (state_) state_->detach();
      state_ = std::move(other.state_);
      delivery_ = other.delivery_;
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
  // Runs each time the last listener cancels its subscription (not when the stream closes).
  void setOnCancel(std::function<void()> onCancel) { state_->onCancel = std::move(onCancel); }
  bool isClosed() const { return state_->closed; }

  void add(const T& event) {
    checkOpen();
    if (delivery_ == StreamDelivery::asynchronous) {
      EventLoop::current().scheduleMicrotask([listeners = snapshot(), event] { deliver(listeners, event); });
      return;
    }
    deliver(snapshot(), event);
  }

  // Listeners without an error callback leave the error to the loop's uncaught-error handler.
  void addError(std::exception_ptr error) {
    checkOpen();
    if (delivery_ == StreamDelivery::asynchronous) {
      EventLoop::current().scheduleMicrotask(
          [listeners = snapshot(), error] { deliverError(listeners, error); });
      return;
    }
    deliverError(snapshot(), error);
  }

  // Sends done to every listener and ends their subscriptions. Closing twice does nothing.
  void close() {
    if (state_->closed) return;
    state_->closed = true;
    auto listeners = std::move(state_->listeners);
    state_->listeners.clear();
    if (delivery_ == StreamDelivery::asynchronous) {
      EventLoop::current().scheduleMicrotask([listeners = std::move(listeners)] { deliverDone(listeners); });
      return;
    }
    deliverDone(listeners);
  }

 private:
  using Listeners = std::vector<std::shared_ptr<detail::Listener<T>>>;

  static void deliver(const Listeners& listeners, const T& event) {
    for (const auto& listener : listeners) {
      if (listener->active && listener->onData) listener->onData(event);
    }
  }

  static void deliverError(const Listeners& listeners, std::exception_ptr error) {
    bool handled = false;
    for (const auto& listener : listeners) {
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

  static void deliverDone(const Listeners& listeners) {
    for (const auto& listener : listeners) {
      if (!listener->active) continue;
      listener->active = false;
      if (listener->onDone) listener->onDone();
    }
  }

  void checkOpen() const {
    if (state_->closed) throw std::logic_error("Cannot add an event to a closed stream");
  }

  // Listeners may subscribe or cancel while an event is being delivered.
  Listeners snapshot() const { return state_->listeners; }

  std::shared_ptr<detail::StreamState<T>> state_;
  StreamDelivery delivery_ = StreamDelivery::synchronous;
};

}  // namespace base
