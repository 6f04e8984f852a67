#include "base/async/when_all.h"

namespace base {

Future<void> whenAll(std::vector<Future<void>> futures) {
  struct Context {
    std::size_t remaining = 0;
    std::exception_ptr firstError;
    Promise<void> promise;
  };
  auto context = std::make_shared<Context>();
  Future<void> result = context->promise.future();
  context->remaining = futures.size();
  if (futures.empty()) {
    context->promise.setValue();
    return result;
  }
  for (const Future<void>& future : futures) {
    auto state = detail::FutureAccess::state(future);
    state->whenDone([context, state] {
      if (state->hasError() && !context->firstError) context->firstError = state->error();
      if (--context->remaining > 0) return;
      if (context->firstError) {
        context->promise.setError(context->firstError);
      } else {
        context->promise.setValue();
      }
    });
  }
  return result;
}

}  // namespace base
