// A snapshot pair as the git window draws it for a changed screen: both revisions rendered off
// screen, compared and encoded, through the git service's own snapshots in the theme and strings
// of an open project; beside it the pixel comparison alone. Goal: a pair within 800 ms.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/services/git/git_service.h"
#include "editor/services/git/screen_snapshots.h"
#include "editor/services/git/snapshot_render.h"
#include "project/manifest/project_manifest.h"
#include "project/pixels/pixel_diff.h"
#include "quillon/views/binding.h"

namespace {

using tovik::editor::SnapshotSide;

const char* kBefore =
    "Column crossAxisAlignment: stretch\n"
    "  SizedBox height: 60\n"
    "  Text \"Welcome\"\n"
    "  Row\n"
    "    Text \"Sign in\"\n"
    "    Text \"Register\"\n";
const char* kAfter =
    "Column crossAxisAlignment: stretch\n"
    "  SizedBox height: 80\n"
    "  Text \"Welcome back\"\n"
    "  Row\n"
    "    Text \"Sign in\"\n"
    "    Text \"Create an account\"\n";

// An open project with a theme and strings of its own, read as the studio reads them.
struct SnapshotBenchProject {
  base::TempDir folder{"git-snapshot-bench"};
  std::optional<tovik::project::ProjectManifest> manifest = tovik::project::ProjectManifest{};
  tovik::editor::ThemeLocaleSources sources{tovik::editor::ThemeLocaleSourcesContext{
      [this] { return std::optional<std::string>(folder.path()); }, [this] { return manifest; },
      [] { return std::optional<tovik::project::BuildConfiguration>(); }, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr}};

  explicit SnapshotBenchProject(base::EventLoop& loop) {
    write("tovik/main.tovik", kAfter);
    write("data/theme/light.json", R"({"brightness":"light","colors":{"primary":"#FF3366FF"}})");
    write("data/strings/app_en.arb", R"({"welcome":"Welcome"})");
    sources.installControllers(nullptr);
    loop.runUntilIdle();
  }
  void write(const std::string& relative, const std::string& text) {
    base::makeDirectories(base::parentPath(folder.file(relative)));
    base::writeFileAtomically(folder.file(relative), text);
  }
};

void BM_GitSnapshotPair(benchmark::State& state) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  SnapshotBenchProject project(loop);
  for (auto _ : state) {
    // A fresh instance each round: its memo would otherwise answer without drawing.
    auto snapshots = tovik::editor::studioScreenSnapshots(
        [&project] { return std::optional(project.sources.ambientRecipe()); });
    auto result =
        base::waitFor(snapshots->compare(SnapshotSide{kAfter, {}}, SnapshotSide{kBefore, {}},
                                         project.folder.file("tovik/main.tovik"), project.folder.path()));
    if (!result) state.SkipWithError("the pair was not drawn");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_GitSnapshotPair)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_GitSnapshotPixelCompare(benchmark::State& state) {
  const std::size_t bytes = std::size_t(tovik::editor::kSnapshotWidth) * tovik::editor::kSnapshotHeight * 4;
  std::vector<std::uint8_t> first(bytes, 255);
  std::vector<std::uint8_t> second(bytes, 255);
  for (std::size_t i = 0; i < bytes / 8; i += 4) second[i] = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovik::project::pixelmatch(first, second, tovik::editor::kSnapshotWidth,
                                                        tovik::editor::kSnapshotHeight));
  }
}
BENCHMARK(BM_GitSnapshotPixelCompare)->Unit(benchmark::kMillisecond);

}  // namespace
