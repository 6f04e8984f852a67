#pragma once

// Waits of the browser benchmarks: a browser that cannot start, or a page that never opens, fails
// its benchmark with the reason instead of ending or holding the whole program.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/async/exception_text.h"
#include "base/async/future.h"
#include "base/loop/event_loop.h"

namespace tovik::editor::bench_browser_waits {

// As long as the browser control promises for a page's load, and a little more.
constexpr std::chrono::seconds kBrowserBound{25};

inline void fail(benchmark::State& state, const std::string& what, const std::exception_ptr& error) {
  state.SkipWithError((what + ": " + base::exceptionText(error)).c_str());
}

// The future's value; none, with the benchmark failed, when it fails.
template <class T>
std::optional<T> valueOrFail(benchmark::State& state, const base::Future<T>& future, const std::string& what) {
  try {
    return base::waitFor(future);
  } catch (...) {
    fail(state, what, std::current_exception());
    return std::nullopt;
  }
}

inline bool doneOrFail(benchmark::State& state, const base::Future<void>& future, const std::string& what) {
  try {
    base::waitFor(future);
    return true;
  } catch (...) {
    fail(state, what, std::current_exception());
    return false;
  }
}

// Runs `step` (a turn of the loop and whatever else must move) until `done` holds; false, with the
// benchmark failed, when it still does not after the bound.
inline bool pumpUntilOrFail(benchmark::State& state, const std::function<void()>& step,
                            const std::function<bool()>& done, const std::string& what,
                            std::chrono::steady_clock::duration bound = kBrowserBound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    step();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) {
      state.SkipWithError((what + ": not within the bound").c_str());
      return false;
    }
  }
}

}  // namespace tovik::editor::bench_browser_waits
