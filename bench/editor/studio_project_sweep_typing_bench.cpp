// The real studio started on a large project (the welcome example and 3,000 interface documents
// and 20,000 data files more, or 10,000 and 90,002), its entry document open, typed into at once:
// the time from the shell shown to the caret placed, and the key press to letter waits in the
// window, as the studio reports the caret and on the X server's pixels, while the studio lists,
// indexes and sweeps the project, beside the same once the sweep is done.
// Goals: the caret placed within 0.5 s of the shell; key to letter p99 on the pixels at most 50 ms
// while swept, at both sizes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "bench/editor/window_script_run.h"

namespace tovik::editor {
namespace studio_project_sweep_typing_bench {

struct ProjectShape {
  int documents = 0;
  int dataFiles = 0;
};
constexpr ProjectShape k23000Files{3000, 20000};
constexpr ProjectShape k100009Files{10000, 90002};

struct KeyWaits {
  double p50 = 0;
  double p99 = 0;
  double max = 0;
  double keys = 0;
};

// The script's line: "<label>: p50 N ms, p99 N ms, max N ms over N keys".
bool readKeyWaits(const std::string& output, const std::string& label, KeyWaits& waits) {
  const std::size_t at = output.find(label + ": p50 ");
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + label.size(), ": p50 %lf ms, p99 %lf ms, max %lf ms over %lf keys",
                     &waits.p50, &waits.p99, &waits.max, &waits.keys) == 4;
}

struct SweepTyping {
  double files = 0, shellMs = 0, caretMs = 0, problemsAtFirst = 0, problemsAfterLast = 0;
  KeyWaits during, swept, duringOnPixels, sweptOnPixels;
};

// One run of the window script on a project of `shape`; false, with what it printed, when it failed.
bool sweepTypingRun(ProjectShape shape, SweepTyping& run, std::string& output) {
  output = tovik::bench::runWindowScript("scripts/project_sweep_typing_in_window.sh",
                                         "300 " + std::to_string(shape.documents) + " " +
                                             std::to_string(shape.dataFiles));
  const std::size_t files = output.find("project: ");
  const std::size_t start = output.find("shell shown ");
  const std::size_t problems = output.find("problems listed: ");
  return files != std::string::npos && start != std::string::npos && problems != std::string::npos &&
         std::sscanf(output.c_str() + files, "project: %lf files", &run.files) == 1 &&
         std::sscanf(output.c_str() + start, "shell shown %lf ms after start, caret placed %lf ms after the shell",
                     &run.shellMs, &run.caretMs) == 2 &&
         std::sscanf(output.c_str() + problems, "problems listed: %lf at the first key, %lf after the last",
                     &run.problemsAtFirst, &run.problemsAfterLast) == 2 &&
         readKeyWaits(output, "key to letter while the project is swept", run.during) &&
         readKeyWaits(output, "key to letter once the project is swept", run.swept) &&
         readKeyWaits(output, "on the X server's pixels while the project is swept", run.duringOnPixels) &&
         readKeyWaits(output, "on the X server's pixels once the project is swept", run.sweptOnPixels);
}

void putRun(benchmark::State& state, const std::string& prefix, const SweepTyping& run) {
  state.counters[prefix + "files"] = run.files;
  state.counters[prefix + "shell_after_start_ms"] = run.shellMs;
  state.counters[prefix + "caret_after_shell_ms"] = run.caretMs;
  state.counters[prefix + "key_p50_ms"] = run.during.p50;
  state.counters[prefix + "key_p99_ms"] = run.during.p99;
  state.counters[prefix + "key_max_ms"] = run.during.max;
  state.counters[prefix + "pixels_p50_ms"] = run.duringOnPixels.p50;
  state.counters[prefix + "pixels_p99_ms"] = run.duringOnPixels.p99;
  state.counters[prefix + "pixels_max_ms"] = run.duringOnPixels.max;
  state.counters[prefix + "keys"] = run.during.keys;
  state.counters[prefix + "swept_key_p99_ms"] = run.swept.p99;
  state.counters[prefix + "swept_pixels_p50_ms"] = run.sweptOnPixels.p50;
  state.counters[prefix + "swept_pixels_p99_ms"] = run.sweptOnPixels.p99;
  // The sweep ran through the typing: its findings grew from the first key to the last.
  state.counters[prefix + "problems_at_first_key"] = run.problemsAtFirst;
  state.counters[prefix + "problems_after_last_key"] = run.problemsAfterLast;
}

void BM_TypingInTheWindowWhileALargeProjectIsSwept(benchmark::State& state) {
  for (auto _ : state) {
    SweepTyping run;
    std::string output;
    if (!sweepTypingRun(k23000Files, run, output)) {
      state.SkipWithError(("the typing run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
      return;
    }
    putRun(state, "", run);
    state.counters["caret_after_shell_goal_ms"] = 500;
    state.counters["pixels_p99_goal_ms"] = 50;
  }
}
BENCHMARK(BM_TypingInTheWindowWhileALargeProjectIsSwept)->Iterations(1)->Unit(benchmark::kSecond);

// The 100,009-file project beside the 23,000-file one, in the same run.
void BM_TypingInTheWindowWhileA100009FileProjectIsSwept(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& [prefix, shape] : {std::pair{"f23000_", k23000Files}, std::pair{"f100009_", k100009Files}}) {
      SweepTyping run;
      std::string output;
      if (!sweepTypingRun(shape, run, output)) {
        state.SkipWithError(("the typing run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
        return;
      }
      putRun(state, prefix, run);
    }
    state.counters["pixels_p99_goal_ms"] = 50;
  }
}
BENCHMARK(BM_TypingInTheWindowWhileA100009FileProjectIsSwept)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace studio_project_sweep_typing_bench
}  // namespace tovik::editor
