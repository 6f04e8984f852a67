// The studio's sweep of a large project's problems (23,000 files, 3,000 of them interface
// documents) through the studio's own diagnostics services, while the loop also has to answer the
// user: a task posted as a key press is posted every 5 ms for as long as the sweep runs, and its
// wait until it runs is what a letter typed then would wait before the editor saw it.
// Goal: that wait at p99 at most 50 ms while the project is swept.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "bench/editor/studio_bench_world.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/project_diagnostics_sweeper.h"

namespace tovik::editor {
namespace project_sweep_typing_bench {

constexpr int kDocuments = 3'000;
constexpr int kOtherFiles = 20'000;

void writeLargeProject(const base::TempDir& project) {
  for (int folder = 0; folder < 30; ++folder) {
    base::makeDirectories(project.file("tovik/generated/part" + std::to_string(folder)));
    base::makeDirectories(project.file("data/items/part" + std::to_string(folder)));
  }
  for (int i = 0; i < kDocuments; ++i) {
    const std::string n = std::to_string(i);
    std::string text = "Column spacing: 8\n";
    for (int row = 0; row < 20; ++row) {
      text += "  Row spacing: 4\n    Text \"Row " + std::to_string(row) + " of " + n + "\"\n";
      text += "    Container width: 40 height: 40 color: \"#FF334455\"\n";
    }
    base::writeFileAtomically(project.file("tovik/generated/part" + std::to_string(i % 30) + "/page" + n + ".tovik"),
                              text);
  }
  for (int i = 0; i < kOtherFiles; ++i) {
    base::writeFileAtomically(
        project.file("data/items/part" + std::to_string(i % 30) + "/item" + std::to_string(i) + ".json"),
        "{\"id\": " + std::to_string(i) + ", \"title\": \"item\"}\n");
  }
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

void BM_KeyWaitWhileTheProjectIsSwept(benchmark::State& state) {
  StudioBenchWorld world(StudioBenchWorld::Open::later);
  writeLargeProject(world.project);
  world.openProject();
  ProjectDiagnosticsSweeper& sweeper = *world.plugin.diagnostics().sweeper();
  for (auto _ : state) {
    const int sweepsBefore = sweeper.completedSweeps();
    std::vector<double> waits;
    const auto start = std::chrono::steady_clock::now();
    // The sweep starts as the loop's next task, as its timer starts it in the studio; the keys come
    // from another thread at a fast typist's pace, as the window's events do, while the loop runs.
    std::optional<base::Future<void>> swept;
    world.loop.post([&swept, &sweeper] { swept = sweeper.sweep(); });
    std::atomic<bool> typing{true};
    std::thread typist([&] {
      while (typing.load()) {
        const auto posted = std::chrono::steady_clock::now();
        world.loop.postFromAnyThread([&waits, &swept, &world, posted] {
          waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - posted).count());
          if (swept && swept->isReady()) world.loop.stop();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    world.loop.run();
    typing.store(false);
    typist.join();
    const double sweepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    swept->get();
    if (sweeper.completedSweeps() == sweepsBefore) {
      state.SkipWithError("the sweep did not run");
      return;
    }
    state.counters["key_wait_p50_ms"] = percentile(waits, 0.50);
    state.counters["key_wait_p99_ms"] = percentile(waits, 0.99);
    state.counters["key_wait_max_ms"] = percentile(waits, 1.0);
    state.counters["key_wait_p99_goal_ms"] = 50;
    state.counters["sweep_ms"] = sweepMs;
    state.counters["keys_answered"] = static_cast<double>(waits.size());
  }
}
BENCHMARK(BM_KeyWaitWhileTheProjectIsSwept)->Iterations(1)->Unit(benchmark::kMillisecond);

// A save's sweep beside a whole sweep of the same watched project, as the editor asks for them:
// one document of the 3,000 written again with a change, then the sweep of what changed.
// Goals: the save's sweep analyses the one document the save reaches, and takes at most a tenth
// of the whole sweep's time (save_to_whole).
void BM_SweepAfterASaveBesideAWholeSweep(benchmark::State& state) {
  StudioBenchWorld world(StudioBenchWorld::Open::later);
  writeLargeProject(world.project);
  world.openProject();
  ProjectDiagnosticsSweeper& sweeper = *world.plugin.diagnostics().sweeper();
  sweeper.watchProject(world.project.path());
  const std::string saved = world.project.file("tovik/generated/part0/page0.tovik");
  const auto timed = [](const std::function<base::Future<void>()>& sweep) {
    const auto start = std::chrono::steady_clock::now();
    base::waitFor(sweep());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  // The first sweep runs while the project's catalogues still load, which changes every finding.
  base::waitFor(sweeper.sweep());
  int round = 0;
  for (auto _ : state) {
    const double whole = timed([&] { return sweeper.sweep(); });
    const double wholeAnalysed = static_cast<double>(sweeper.analysedInLastSweep());
    base::writeFileAtomically(saved, "Column\n  Text \"saved " + std::to_string(++round) + "\"\n");
    const double save = timed([&] { return sweeper.sweepChanges(); });
    state.counters["whole_sweep_ms"] = whole;
    state.counters["whole_sweep_analysed"] = wholeAnalysed;
    state.counters["save_sweep_ms"] = save;
    state.counters["save_sweep_analysed"] = static_cast<double>(sweeper.analysedInLastSweep());
    state.counters["save_to_whole"] = save / whole;
    state.counters["save_to_whole_goal"] = 0.1;
  }
}
BENCHMARK(BM_SweepAfterASaveBesideAWholeSweep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace project_sweep_typing_bench
}  // namespace tovik::editor
