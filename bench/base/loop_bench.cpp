#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/loop/event_loop.h"

namespace {

constexpr std::int64_t kBatch = 1'000'000;

// The first batch of a fresh loop also pays for growing its queue and first touching that memory;
// the timed batches measure the loop in its steady state.
void warmUp(base::EventLoop& loop) {
  for (std::int64_t i = 0; i < kBatch; ++i) {
    loop.post([] {});
    loop.scheduleMicrotask([] {});
  }
  loop.runUntilIdle();
}

// Posts a million tasks, then runs them all.
void BM_PostAndRunTasks(benchmark::State& state) {
  base::EventLoop loop;
  warmUp(loop);
  std::int64_t counter = 0;
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kBatch; ++i) loop.post([&counter] { ++counter; });
    loop.runUntilIdle();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAndRunTasks)->Unit(benchmark::kMillisecond);

// Schedules a million microtasks, then drains them.
void BM_ScheduleAndRunMicrotasks(benchmark::State& state) {
  base::EventLoop loop;
  warmUp(loop);
  std::int64_t counter = 0;
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kBatch; ++i) loop.scheduleMicrotask([&counter] { ++counter; });
    loop.runUntilIdle();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ScheduleAndRunMicrotasks)->Unit(benchmark::kMillisecond);

// Each task posts the next one: the cost of a full loop turn per task.
void BM_TaskChain(benchmark::State& state) {
  base::EventLoop loop;
  for (auto _ : state) {
    std::int64_t remaining = kBatch;
    struct Step {
      base::EventLoop* loop;
      std::int64_t* remaining;
      void operator()() const {
        if (--*remaining > 0) loop->post(Step{loop, remaining});
      }
    };
    loop.post(Step{&loop, &remaining});
    loop.runUntilIdle();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_TaskChain)->Unit(benchmark::kMillisecond);

// The same million tasks on a fresh loop each time: growth and first touch included.
void BM_PostAndRunTasksColdLoop(benchmark::State& state) {
  for (auto _ : state) {
    base::EventLoop loop;
    for (std::int64_t i = 0; i < kBatch; ++i) loop.post([] {});
    loop.runUntilIdle();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAndRunTasksColdLoop)->Unit(benchmark::kMillisecond);

}  // namespace
