#pragma once

// A state holder that handles its events strictly one after another, in arrival order, and
// emits every state its handler yields unless it equals the current one.

#include <deque>
#include <functional>
#include <memory>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"

namespace tovik::app {

template <class Event, class State>
class SequentialBloc : public std::enable_shared_from_this<SequentialBloc<Event, State>> {
 public:
  explicit SequentialBloc(State initial) : state_(std::move(initial)) {}
  virtual ~SequentialBloc() = default;
  SequentialBloc(const SequentialBloc&) = delete;
  SequentialBloc& operator=(const SequentialBloc&) = delete;

  const State& state() const { return state_; }
  base::Stream<State> stream() const { return states_.stream(); }
  bool isClosed() const { return closed_; }

  void add(Event event) {
    if (closed_) return;
    queue_.push_back(std::move(event));
    if (!handling_) handleNext();
  }
  // No state is emitted after this, also not by a handler still running.
  void close() {
    if (closed_) return;
    closed_ = true;
    queue_.clear();
    states_.close();
  }

 protected:
  using Emit = std::function<void(State)>;
  virtual base::Future<void> mapEventToState(Event event, Emit emit) = 0;

 private:
  void handleNext() {
    if (closed_ || queue_.empty()) return;
    handling_ = true;
    Event event = std::move(queue_.front());
    queue_.pop_front();
    std::weak_ptr<SequentialBloc> weak = this->weak_from_this();
    Emit emit = [weak](State state) {
      if (auto self = weak.lock()) self->emit(std::move(state));
    };
    (void)run(this->shared_from_this(), std::move(event), std::move(emit));
  }
  // The frame keeps the bloc alive while its handler runs; a failing handler ends its event only.
  static base::Future<void> run(std::shared_ptr<SequentialBloc> self, Event event, Emit emit) {
    try {
      base::Future<void> handled = self->mapEventToState(std::move(event), std::move(emit));
      co_await handled;
    } catch (...) {
    }
    self->handling_ = false;
    self->handleNext();
  }
  void emit(State state) {
    if (closed_ || state == state_) return;
    state_ = std::move(state);
    states_.add(state_);
  }

  State state_;
  base::StreamController<State> states_;
  std::deque<Event> queue_;
  bool handling_ = false;
  bool closed_ = false;
};

}  // namespace tovik::app
