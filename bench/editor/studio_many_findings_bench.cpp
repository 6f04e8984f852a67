// The real studio on a project whose documents hold 40,000 analysis findings, the problems list
// open: how long the debug server's answers take, each made on the interface thread (the frame
// count, the caret, and the whole state report with every finding), asked once a second for a
// minute, then a typist's 60 letters, each from key to the caret one column on.
// Goals: every answer and every letter within about a frame, 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/editor/window_script_run.h"

namespace tovik::editor {
namespace studio_many_findings_bench {

struct Waits {
  double min = 0;
  double median = 0;
  double p99 = 0;
  double max = 0;
};

// The script's figures after `label`: "min N median N p99 N max N ms".
bool readWaits(const std::string& output, const std::string& label, Waits& waits) {
  const std::size_t at = output.find(label);
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + label.size(), " min %lf median %lf p99 %lf max %lf ms", &waits.min,
                     &waits.median, &waits.p99, &waits.max) == 4;
}

void BM_StudioAnswersWithFortyThousandFindingsListed(benchmark::State& state) {
  for (auto _ : state) {
    const std::string output =
        tovik::bench::runWindowScript("scripts/many_findings_in_window.sh", "60 200 200 problems 60");
    Waits frames, caret, report, letters;
    double findings = 0;
    const std::size_t listed = output.find("findings in the problems list at the end: ");
    if (!readWaits(output, "whole run studio.frames ", frames) || !readWaits(output, "whole run editor.caret ", caret) ||
        !readWaits(output, "whole run studio.state ", report) ||
        !readWaits(output, "key to letter with the findings listed", letters) || listed == std::string::npos ||
        std::sscanf(output.c_str() + listed, "findings in the problems list at the end: %lf", &findings) != 1) {
      state.SkipWithError(("the findings run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
      return;
    }
    state.counters["findings"] = findings;
    state.counters["frames_p99_ms"] = frames.p99;
    state.counters["caret_p99_ms"] = caret.p99;
    state.counters["state_median_ms"] = report.median;
    state.counters["state_p99_ms"] = report.p99;
    state.counters["key_median_ms"] = letters.median;
    state.counters["key_p99_ms"] = letters.p99;
    state.counters["goal_ms"] = 50;
  }
}
BENCHMARK(BM_StudioAnswersWithFortyThousandFindingsListed)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace studio_many_findings_bench
}  // namespace tovik::editor
