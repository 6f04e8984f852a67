// The real studio on a git project with an unignored node_modules of 150,000 untracked files,
// beside the same folder without .git: how long the debug server's frame-count answer (made on the
// interface thread) takes, asked every 100 ms through three refreshes of the git session, and how
// many rows the git window lists. Goal: p99 within about a frame, 50 ms, in both runs. The files
// lie under one node_modules (one row, as git folds it), or spread over folders of 500 (every file
// a change, of which the window lists a thousand).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/editor/window_script_run.h"

namespace tovik::editor {
namespace studio_untracked_tree_bench {

struct Answers {
  double min = 0;
  double median = 0;
  double p99 = 0;
  double max = 0;
  double rows = 0;
};

// The script's line after `label`: "studio.frames min N median N p99 N max N ms (...); git window rows: N".
bool readAnswers(const std::string& output, const std::string& label, Answers& answers) {
  const std::size_t at = output.find(label);
  if (at == std::string::npos) return false;
  const std::size_t rows = output.find("git window rows: ", at);
  return std::sscanf(output.c_str() + at + label.size(), " studio.frames min %lf median %lf p99 %lf max %lf ms",
                     &answers.min, &answers.median, &answers.p99, &answers.max) == 4 &&
         rows != std::string::npos && std::sscanf(output.c_str() + rows, "git window rows: %lf", &answers.rows) == 1;
}

void measureUntrackedTree(benchmark::State& state, const std::string& layout) {
  for (auto _ : state) {
    const std::string output =
        tovik::bench::runWindowScript("scripts/untracked_tree_in_window.sh", "150000 30 " + layout);
    Answers withGit, withoutGit;
    if (!readAnswers(output, "with .git:", withGit) || !readAnswers(output, "without .git:", withoutGit)) {
      state.SkipWithError(("the untracked tree run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
      return;
    }
    state.counters["git_median_ms"] = withGit.median;
    state.counters["git_p99_ms"] = withGit.p99;
    state.counters["git_max_ms"] = withGit.max;
    state.counters["git_window_rows"] = withGit.rows;
    state.counters["no_git_median_ms"] = withoutGit.median;
    state.counters["no_git_p99_ms"] = withoutGit.p99;
    state.counters["goal_ms"] = 50;
  }
}
void BM_StudioAnswersWithAHundredAndFiftyThousandUntrackedFiles(benchmark::State& state) {
  measureUntrackedTree(state, "node_modules");
}
void BM_StudioAnswersWithAHundredAndFiftyThousandUntrackedFilesInSmallFolders(benchmark::State& state) {
  measureUntrackedTree(state, "spread");
}
BENCHMARK(BM_StudioAnswersWithAHundredAndFiftyThousandUntrackedFiles)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StudioAnswersWithAHundredAndFiftyThousandUntrackedFilesInSmallFolders)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace studio_untracked_tree_bench
}  // namespace tovik::editor
