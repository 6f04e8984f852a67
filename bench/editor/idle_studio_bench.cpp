// The real studio under its own Xvfb with the example open and the caret in the code editor,
// left idle for 10 s: the CPU it used (from /proc), the frames it drew, how often its loop woke
// and how many pixels each frame repainted. Goal: at most 1 % of a core.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/editor/window_script_run.h"

namespace {

std::string idleStudioBenchRun() {
  return tovik::bench::runWindowScript("app/tests/e2e/idle_frames_e2e.sh", "", "TOVIK_IDLE_SECONDS=10");
}

void BM_IdleStudioCpu(benchmark::State& state) {
  for (auto _ : state) {
    const std::string output = idleStudioBenchRun();
    // The script's figures line: "...: N frames in N s, CPU N % of a core, N wake-ups, N pixels".
    double frames = 0, seconds = 0, cpu = 0, wakeups = 0, pixels = 0;
    bool read = false;
    for (std::size_t at = output.find(": "); at != std::string::npos && !read; at = output.find(": ", at + 1))
      read = std::sscanf(output.c_str() + at, ": %lf frames in %lf s, CPU %lf %% of a core, %lf wake-ups, %lf pixels",
                         &frames, &seconds, &cpu, &wakeups, &pixels) == 5;
    if (!read) {
      state.SkipWithError(("the idle studio run failed:\n" + output).c_str());
      return;
    }
    state.counters["frames"] = frames;
    state.counters["seconds"] = seconds;
    state.counters["cpu_percent"] = cpu;
    state.counters["wakeups"] = wakeups;
    state.counters["pixels_per_frame"] = pixels;
  }
}
BENCHMARK(BM_IdleStudioCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
