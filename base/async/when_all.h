#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "base/async/future.h"

namespace base {

// Completes when every future has completed: with their values in the given order, or with the
// first error that occurred (after all of them are done, so no work is still running unseen).
template <class T>
Future<std::vector<T>> whenAll(std::vector<Future<T>> futures) {
  struct Context {
    std::vector<std::optional<T>> values;
    std::size_t remaining = 0;
    std::exception_ptr firstError;
    Promise<std::vector<T>> promise;
  };
  auto context = std::make_shared<Context>();
  Future<std::vector<T>> result = context->promise.future();
  context->values.resize(futures.size());
  context->remaining = futures.size();
  if (futures.empty()) {
    context->promise.setValue({});
    return result;
  }
  for (std::size_t i = 0; i < futures.size(); ++i) {
    auto state = detail::FutureAccess::state(futures[i]);
    state->whenDone([context, state, i] {
      if (state->hasError()) {
        if (!context->firstError) context->firstError = state->error();
      } else {
        context->values[i].emplace(state->take(state.use_count() == 1));
      }
      if (--context->remaining > 0) return;
      if (context->firstError) {
        context->promise.setError(context->firstError);
        return;
      }
      std::vector<T> values;
      values.reserve(context->values.size());
      for (auto& value : context->values) values.push_back(std::move(*value));
      context->promise.setValue(std::move(values));
    });
  }
  return result;
}

Future<void> whenAll(std::vector<Future<void>> futures);

}  // namespace base
