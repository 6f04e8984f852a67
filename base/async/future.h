#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/async/future_errors.h"
#include "base/loop/event_loop.h"

// Futures and promises on the thread's EventLoop. The rule: name the future before co_await
// (`base::Future<Page> page = load(); co_await page;`) — temporaries inside a co_await
// expression are destroyed twice by g++ 12, and so are the arguments built in it. A future is
// [[nodiscard]]: one that runs on without an owner goes to `detach`, which still reports its
// failure; a cast to void is only for a future that cannot fail or whose error is handled inside.
// A coroutine returning Future<T> starts at once and runs up to its first co_await; its result
// or escaping exception completes the future. Continuations (co_await resumption and `then`
// callbacks) always run as microtasks on the current loop, never inside the call that completes
// the future or registers the continuation, so their order does not depend on whether the
// future was already complete. Errors travel as exceptions (std::exception_ptr) and are rethrown
// at the co_await.

namespace base {

template <class T>
class Future;
template <class T>
class Promise;

namespace detail {

class FutureStateBase {
 public:
  bool isDone() const { return done_; }
  bool hasError() const { return error_ != nullptr; }
  const std::exception_ptr& error() const { return error_; }

  void whenDone(Task callback) {
    if (done_) {
      EventLoop::current().scheduleMicrotask(std::move(callback));
      return;
    }
    // Continuations left by a loop that has ended go as a new loop waits here: they would never run.
    std::vector<Task> dropped;
    if (!callbacks_.empty() && loopEnded()) dropped = std::exchange(callbacks_, {});
    if (callbacks_.empty()) bindToCurrentLoop();
    callbacks_.push_back(std::move(callback));
  }

  void setError(std::exception_ptr error) {
    error_ = std::move(error);
    finish();
  }

 protected:
  void finish() {
    done_ = true;
    if (callbacks_.empty()) return;
    if (loopEnded()) {
      // The loop they wait on has ended: a waiting coroutine goes with its frame and what its
      // locals hold, rather than being kept or resumed on a later loop.
      std::vector<Task> dropped = std::exchange(callbacks_, {});
      return;
    }
    EventLoop& loop = EventLoop::current();
    for (Task& callback : callbacks_) loop.scheduleMicrotask(std::move(callback));
    callbacks_.clear();
  }

 private:
  // Only on the loop's own thread: elsewhere what the continuations hold is not this thread's to free.
  bool loopEnded() const { return loopThread_ == std::this_thread::get_id() && loop_.expired(); }
  void bindToCurrentLoop() {
    EventLoop* loop = EventLoop::currentOrNull();
    loop_ = loop ? loop->lifetime() : std::weak_ptr<const void>();
    loopThread_ = loop ? std::this_thread::get_id() : std::thread::id();
  }

  bool done_ = false;
  std::exception_ptr error_;
  std::vector<Task> callbacks_;
  // The loop the continuations were registered on, and its thread: only there may they go.
  std::weak_ptr<const void> loop_;
  std::thread::id loopThread_;
};

template <class T>
class FutureState : public FutureStateBase {
 public:
  void setValue(T value) {
    value_.emplace(std::move(value));
    finish();
  }

  // The value of a completed future, moved out when no one else holds the future.
  T take(bool soleOwner) {
    if (hasError()) std::rethrow_exception(error());
    if constexpr (std::is_copy_constructible_v<T>) {
      if (!soleOwner) return *value_;
    }
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class FutureState<void> : public FutureStateBase {
 public:
  void setValue() { finish(); }
  void take(bool) {
    if (hasError()) std::rethrow_exception(error());
  }
};

struct FutureAccess {
  template <class T>
  static const std::shared_ptr<FutureState<T>>& state(const Future<T>& future) {
    return future.state_;
  }
  template <class T>
  static Future<T> make(std::shared_ptr<FutureState<T>> state) {
    return Future<T>(std::move(state));
  }
};

// The continuation of a suspended coroutine. One dropped unrun (its loop ended first) destroys the
// frame instead, so the frame and what its locals hold are freed rather than left suspended.
class Resumption {
 public:
  explicit Resumption(std::coroutine_handle<> handle) noexcept : handle_(handle) {}
  Resumption(Resumption&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Resumption& operator=(Resumption&&) = delete;
  Resumption(const Resumption&) = delete;
  Resumption& operator=(const Resumption&) = delete;
  ~Resumption() {
    if (handle_) handle_.destroy();
  }
  void operator()() { std::exchange(handle_, {}).resume(); }

 private:
  std::coroutine_handle<> handle_;
};

template <class T>
struct FutureAwaiter {
  std::shared_ptr<FutureState<T>> state;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    // Without a loop this throws before the continuation owns the frame: the coroutine goes on
    // with the error, its frame whole.
    (void)EventLoop::current();
    state->whenDone(Resumption(handle));
  }
  T await_resume() { return state->take(state.use_count() == 1); }
};

template <class T>
class CoroutinePromiseBase;
template <class T>
class CoroutinePromise;

template <class R>
struct UnwrapFuture {
  using type = R;
};
template <class U>
struct UnwrapFuture<Future<U>> {
  using type = U;
};

template <class T>
void forward(const std::shared_ptr<FutureState<T>>& from, Promise<T>& to);

}  // namespace detail

template <class T>
class [[nodiscard]] Future {
 public:
  using ValueType = T;
  using promise_type = detail::CoroutinePromise<T>;

  // An empty future (isValid() is false); only good for assigning to.
  Future() = default;

  bool isValid() const { return state_ != nullptr; }
  bool isReady() const { return state_ && state_->isDone(); }
  bool hasError() const { return state_ && state_->hasError(); }

  // The result of a completed future: its value, or its error rethrown.
  T get() const {
    if (!isReady()) throw std::logic_error("Future is not complete");
    return state_->take(false);
  }

  // Calls `f` with the value once the future succeeds; returns a future of f's result (a future
  // returned by `f` is waited for). An error skips `f` and passes on.
  template <class F>
  auto then(F f) const;

  detail::FutureAwaiter<T> operator co_await() const& { return {state_}; }
  detail::FutureAwaiter<T> operator co_await() && { return {std::move(state_)}; }

 private:
  friend class Promise<T>;
  friend struct detail::FutureAccess;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::FutureState<T>> state_;
};

namespace detail {

template <class T>
class PromiseBase {
 public:
  PromiseBase() : state_(std::make_shared<FutureState<T>>()) {}
  PromiseBase(PromiseBase&&) noexcept = default;
  PromiseBase& operator=(PromiseBase&& other) noexcept {
    if (this != &other) {
      breakIfPending();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;
  ~PromiseBase() { breakIfPending(); }

  Future<T> future() const {
    if (!state_) throw std::logic_error("Promise has been moved from");
    return FutureAccess::make(state_);
  }

  bool isCompleted() const { return !state_ || state_->isDone(); }

  void setError(std::exception_ptr error) {
    checkPending();
    // Held here: what the completion frees may own this promise.
    std::shared_ptr<FutureState<T>> state = state_;
    state->setError(std::move(error));
  }

 protected:
  void checkPending() const {
    if (!state_) throw std::logic_error("Promise has been moved from");
    if (state_->isDone()) throw std::logic_error("Promise already completed");
  }

  std::shared_ptr<FutureState<T>> state_;

 private:
  void breakIfPending() noexcept {
    if (state_ && !state_->isDone()) {
      try {
        state_->setError(std::make_exception_ptr(BrokenPromise()));
      } catch (...) {
        // Without a loop there is no one left to tell.
      }
    }
  }
};

}  // namespace detail

// The writing end of a Future. Move-only; destroying it while the future is pending completes
// the future with BrokenPromise, so nothing waits forever on a result that cannot come.
template <class T>
class Promise : public detail::PromiseBase<T> {
 public:
  void setValue(T value) {
    this->checkPending();
    std::shared_ptr<detail::FutureState<T>> state = this->state_;
    state->setValue(std::move(value));
  }
};

template <>
class Promise<void> : public detail::PromiseBase<void> {
 public:
  void setValue() {
    checkPending();
    std::shared_ptr<detail::FutureState<void>> state = state_;
    state->setValue();
  }
};

template <class T>
Future<std::decay_t<T>> makeReadyFuture(T&& value) {
  Promise<std::decay_t<T>> promise;
  promise.setValue(std::forward<T>(value));
  return promise.future();
}

inline Future<void> makeReadyFuture() {
  Promise<void> promise;
  promise.setValue();
  return promise.future();
}

template <class T>
Future<T> makeFailedFuture(std::exception_ptr error) {
  Promise<T> promise;
  promise.setError(std::move(error));
  return promise.future();
}

namespace detail {

template <class T>
class CoroutinePromiseBase {
 public:
  Future<T> get_return_object() { return promise_.future(); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { promise_.setError(std::current_exception()); }

 protected:
  Promise<T> promise_;
};

template <class T>
class CoroutinePromise : public CoroutinePromiseBase<T> {
 public:
  void return_value(T value) { this->promise_.setValue(std::move(value)); }
};

template <>
class CoroutinePromise<void> : public CoroutinePromiseBase<void> {
 public:
  void return_void() { promise_.setValue(); }
};

template <class T>
void forward(const std::shared_ptr<FutureState<T>>& from, Promise<T>& to) {
  from->whenDone([from, to = std::move(to)]() mutable {
    if (from->hasError()) {
      to.setError(from->error());
    } else if constexpr (std::is_void_v<T>) {
      to.setValue();
    } else {
      to.setValue(from->take(from.use_count() == 1));
    }
  });
}

template <class U, class G>
void completeWith(Promise<U>& promise, G&& produce) {
  using R = std::invoke_result_t<G>;
  if constexpr (std::is_void_v<R>) {
    produce();
    promise.setValue();
  } else if constexpr (std::is_same_v<R, Future<U>>) {
    Future<U> inner = produce();
    forward(FutureAccess::state(inner), promise);
  } else {
    promise.setValue(produce());
  }
}

}  // namespace detail

template <class T>
template <class F>
auto Future<T>::then(F f) const {
  using R =
      typename std::conditional_t<std::is_void_v<T>, std::invoke_result<F>, std::invoke_result<F, T>>::type;
  using U = typename detail::UnwrapFuture<R>::type;
  Promise<U> promise;
  Future<U> result = promise.future();
  auto state = state_;
  state_->whenDone([state, f = std::move(f), promise = std::move(promise)]() mutable {
    if (state->hasError()) {
      promise.setError(state->error());
      return;
    }
    try {
      if constexpr (std::is_void_v<T>) {
        detail::completeWith(promise, [&] { return f(); });
      } else {
        T value = state->take(state.use_count() == 1);
        detail::completeWith(promise, [&] { return f(std::move(value)); });
      }
    } catch (...) {
      if (!promise.isCompleted()) promise.setError(std::current_exception());
    }
  });
  return result;
}

// Runs the current loop until `future` completes, then returns its value or rethrows its error.
// For entry points and tests; never call it from inside a loop callback. A loop on a FakeClock
// does not advance time here, so a future waiting only for a timer never completes.
template <class T>
T waitFor(const Future<T>& future) {
  if (!future.isReady()) {
    EventLoop& loop = EventLoop::current();
    detail::FutureAccess::state(future)->whenDone([&loop] { loop.stop(); });
    while (!future.isReady()) loop.run();
  }
  return future.get();
}

// Lets `future` run on with no one waiting for it. An error it ends with goes to the loop's
// uncaught-error handler instead of vanishing; a broken promise is abandoned work, not a failure.
template <class T>
void detach(Future<T> future) {
  if (!future.isValid()) return;
  std::shared_ptr<detail::FutureState<T>> state = detail::FutureAccess::state(future);
  state->whenDone([state] {
    if (!state->hasError()) return;
    try {
      std::rethrow_exception(state->error());
    } catch (const BrokenPromise&) {
    } catch (...) {
      EventLoop::current().reportUncaughtError(std::current_exception());
    }
  });
}

}  // namespace base
