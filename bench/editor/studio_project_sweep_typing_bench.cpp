// The real studio started on a project of 23,000 more files (3,000 interface documents), its
// entry document open, typed into at once: the time from the shell shown to the caret placed,
// and the key press to letter waits in the window while the studio lists, indexes and sweeps the
// project, beside the same once the sweep is done.
// Goals: the caret placed within 0.5 s of the shell; key to letter p99 at most 50 ms while swept.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/editor/window_script_run.h"

namespace tovik::editor {
namespace studio_project_sweep_typing_bench {

std::string sweepTypingRun() { return tovik::bench::runWindowScript("scripts/project_sweep_typing_in_window.sh", ""); }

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


void BM_TypingInTheWindowWhileALargeProjectIsSwept(benchmark::State& state) {
  for (auto _ : state) {
    const std::string output = sweepTypingRun();
    double shellMs = 0, caretMs = 0, problemsAtFirst = 0, problemsAfterLast = 0;
    KeyWaits during, swept;
    const std::size_t start = output.find("shell shown ");
    const std::size_t problems = output.find("problems listed: ");
    if (start == std::string::npos || problems == std::string::npos ||
        std::sscanf(output.c_str() + start,
                    "shell shown %lf ms after start, caret placed %lf ms after the shell", &shellMs,
                    &caretMs) != 2 ||
        std::sscanf(output.c_str() + problems, "problems listed: %lf at the first key, %lf after the last",
                    &problemsAtFirst, &problemsAfterLast) != 2 ||
        !readKeyWaits(output, "key to letter while the project is swept", during) ||
        !readKeyWaits(output, "key to letter once the project is swept", swept)) {
      state.SkipWithError(("the typing run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
      return;
    }
    state.counters["shell_after_start_ms"] = shellMs;
    state.counters["caret_after_shell_ms"] = caretMs;
    state.counters["caret_after_shell_goal_ms"] = 500;
    state.counters["key_p50_ms"] = during.p50;
    state.counters["key_p99_ms"] = during.p99;
    state.counters["key_p99_goal_ms"] = 50;
    state.counters["key_max_ms"] = during.max;
    state.counters["keys"] = during.keys;
    state.counters["swept_key_p50_ms"] = swept.p50;
    state.counters["swept_key_p99_ms"] = swept.p99;
    // The sweep ran through the typing: its findings grew from the first key to the last.
    state.counters["problems_at_first_key"] = problemsAtFirst;
    state.counters["problems_after_last_key"] = problemsAfterLast;
  }
}
BENCHMARK(BM_TypingInTheWindowWhileALargeProjectIsSwept)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace studio_project_sweep_typing_bench
}  // namespace tovik::editor
