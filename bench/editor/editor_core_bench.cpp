/*
 * Measures three separate lookups of the editor core: routing file changes through the project
 * service, asking the chrome loader for names it does not have, and matching an issue path against
 * a long file list. Each benchmark prepares its data before the timed loop, and the first two also
 * run the event loop until idle so that setup is not measured. The loader benchmark swaps the
 * content bundle of the shared render host and must set it back at the end.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/files/directory_watch.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/diagnostics/issue_locations.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace {

// Goal: 10,000 watch events routed in 10 ms or less.
void BM_RouteTenThousandWatchEvents(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  base::TempDir home("bench-route-home");
  base::TempDir project("bench-route");
  tovik::editor::ProjectHistory history(home.file("projects.json"));
  tovik::editor::EditorProjectState projectState(history, nullptr, [](const std::string&) {});
  // The watch factory returns a null pointer, so the service gets its changes only from the direct
  // routeChange calls below.
  tovik::editor::ProjectService service(
      projectState, nullptr, [](const std::string&) {},
      [](const std::string&) { return std::unique_ptr<base::DirectoryWatch>(); });
  auto opened = projectState.setProjectRoot(project.path(), tovik::editor::RememberProject::no);
  loop.runUntilIdle();
  // The index modulo 6 picks the shape, so the kinds of path alternate instead of coming in
  // blocks: 0 gives tovik/page0.tovik, 4 gives .git/objects/o4. Each shape must take exactly one
  // int and fit the 64-byte buffer.
  const char* shapes[] = {"tovik/page%d.tovik",   "data/records/r%d.json", "data/strings/s%d.arb",
                          "tovik/images/i%d.png", ".git/objects/o%d",      "notes/n%d.txt"};
  std::vector<base::DirectoryChange> changes;
  for (int i = 0; i < 10'000; ++i) {
    char relative[64];
    std::snprintf(relative, sizeof relative, shapes[i % 6], i);
    changes.push_back({project.path() + "/" + relative, base::DirectoryChangeKind::modified, false, {}});
  }
  for (auto _ : state) {
    for (const base::DirectoryChange& change : changes) service.routeChange(change);
    state.PauseTiming();
    // Fake time moves only when told to. It goes on by a second between passes, with the timer
    // stopped, so the step itself is not counted as routing.
    clock.advance(std::chrono::seconds(1));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RouteTenThousandWatchEvents)->Unit(benchmark::kMillisecond);

// A bundle that has nothing; misses never reach it anyway once the key is known to be absent.
class EmptyBenchBundle : public tovik::render::TovikAssetBundle {
 public:
  // A miss is a ready future holding an empty optional, not a failed one.
  base::Future<std::optional<std::string>> loadString(const std::string&) override {
    return base::makeReadyFuture(std::optional<std::string>());
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> load(const std::string&) override {
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  }
};

// Goal: a loader miss among 10,000 manifest keys in 50 µs or less.
void BM_ChromeLoaderMissAmongTenThousandKeys(benchmark::State& state) {
  base::EventLoop loop;
  // The render host outlives this function, so the bundle set here would stay in place for later
  // benchmarks if the last line did not clear it.
  tovik::render::tovikRenderHost().services.contentBundle = std::make_shared<EmptyBenchBundle>();
  std::vector<std::string> keys;
  for (int i = 0; i < 10'000; ++i)
    keys.push_back("assets/sealed/editor_ui/tovik/chrome/panel" + std::to_string(i) + ".tovik");
  // The first callback answers with empty ChromeBytes, the second with the key list; both are
  // ready at once, so no disk access is timed.
  tovik::editor::ChromeAssetLoader loader(
      [](const std::string&) { return base::makeReadyFuture(tovik::editor::ChromeBytes()); },
      [keys] { return base::makeReadyFuture(keys); });
  // One load is finished before timing, which keeps work done only on a first load out of the
  // figures.
  auto warm = loader.loadMarkup("chrome/warm");
  loop.runUntilIdle();
  // The growing number gives each iteration a name not asked for before, so a result remembered
  // for an earlier name cannot answer it. None of the names is among the panel keys.
  std::int64_t serial = 0;
  for (auto _ : state) {
    auto missing = loader.loadMarkup("chrome/missing" + std::to_string(serial++));
    loop.runUntilIdle();
    benchmark::DoNotOptimize(missing.get());
  }
  tovik::render::tovikRenderHost().services.contentBundle = nullptr;
}
BENCHMARK(BM_ChromeLoaderMissAmongTenThousandKeys)->Unit(benchmark::kMicrosecond);

// Goal: issueFilePath over 5,000 project files in 1 ms or less.
void BM_IssueFilePathOverFiveThousandFiles(benchmark::State& state) {
  std::vector<std::string> files;
  for (int i = 0; i < 5'000; ++i)
    files.push_back("/work/project/tovik/screens/s" + std::to_string(i) + ".tovik");
  for (auto _ : state) {
    // The path sought belongs to the last file in the list and lacks its extension, so a scan from
    // the front passes 4,999 other files first.
    benchmark::DoNotOptimize(tovik::editor::issueFilePath("/screens/s4999", files, "/elsewhere"));
  }
}
BENCHMARK(BM_IssueFilePathOverFiveThousandFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
