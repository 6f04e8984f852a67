#pragma once

// The coroutines of an object that can end, or move on, while they wait (the git session, the
// engine's client, the services over them, the agents). An owner opts in by naming this promise for its
// member coroutines (a `std::coroutine_traits` specialisation beside its class) and by giving
// `waitToken()`, whose `alive()` says whether a coroutine begun now may still go on. Each
// coroutine takes that token as it starts; after every wait it resumes only while the token is
// alive. Once the owner ended, the frame is freed at that wait, unresumed, and the coroutine's own
// future breaks: no line after a wait runs on an owner that is gone or on another project's state.

#include <coroutine>
#include <memory>
#include <utility>

#include "base/async/future.h"

namespace base {

template <class T, class Token>
class OwnerBoundAwaiter {
 public:
  OwnerBoundAwaiter(std::shared_ptr<base::detail::FutureState<T>> state, Token token)
      : state_(std::move(state)), token_(std::move(token)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    // As the plain await: without a loop this throws before the continuation owns the frame.
    (void)base::EventLoop::current();
    state_->whenDone([resume = base::detail::Resumption(handle), token = token_]() mutable {
      if (token.alive()) {
        resume();
        return;
      }
      base::detail::Resumption dropped = std::move(resume);
    });
  }
  T await_resume() { return state_->take(state_.use_count() == 1); }

 private:
  std::shared_ptr<base::detail::FutureState<T>> state_;
  Token token_;
};

template <class T, class Owner>
class OwnerBoundPromise : public base::detail::CoroutinePromise<T> {
  using Token = decltype(std::declval<const Owner&>().waitToken());

 public:
  template <class... Args>
  explicit OwnerBoundPromise(const Owner& owner, const Args&...) : token_(owner.waitToken()) {}

  template <class U>
  OwnerBoundAwaiter<U, Token> await_transform(const base::Future<U>& future) {
    return {base::detail::FutureAccess::state(future), token_};
  }

 private:
  Token token_;
};

}  // namespace base
