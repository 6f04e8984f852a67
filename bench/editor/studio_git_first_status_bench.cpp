// The first git answer a user meets, in the real studio window (its own X server, the shipped
// interface, the git engine the studio ships): from the project being shown to its changes being
// shown by the git session the git window draws, when the studio starts on the project and when a
// second project is opened in the running studio, beside `git status --porcelain` on the same
// projects in the same run. Goal: at most 50 ms on either road.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/editor/window_script_run.h"

namespace {

constexpr int kRounds = 5;

// The script's line "<head>min N ms, median N ms, max N ms".
bool figuresAfter(const std::string& output, const std::string& head, double& least, double& median,
                  double& most) {
  const std::size_t at = output.find(head);
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + head.size(), "min %lf ms, median %lf ms, max %lf ms", &least, &median,
                     &most) == 3;
}

void BM_StudioGitFirstStatusAfterProjectShown(benchmark::State& state) {
  const struct {
    const char* name;
    const char* head;
  } figures[] = {
      {"start", "start road: first status after the project shown: "},
      {"open", "open road: first status after the project shown: "},
      {"git_command", "git status --porcelain: "},
  };
  for (auto _ : state) {
    const std::string output =
        tovik::bench::runWindowScript("scripts/git_first_status_in_window.sh", std::to_string(kRounds));
    for (const auto& figure : figures) {
      double least = 0, median = 0, most = 0;
      if (!figuresAfter(output, figure.head, least, median, most)) {
        state.SkipWithError(("the window run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
        return;
      }
      state.counters[std::string(figure.name) + "_min_ms"] = least;
      state.counters[std::string(figure.name) + "_median_ms"] = median;
      state.counters[std::string(figure.name) + "_max_ms"] = most;
    }
    state.counters["goal_ms"] = 50;
  }
}
BENCHMARK(BM_StudioGitFirstStatusAfterProjectShown)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
