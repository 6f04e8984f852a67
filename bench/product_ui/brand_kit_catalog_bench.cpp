// The brand kits screen's catalogue as the studio builds it: every kit folder of the library
// listed and read, each mapped to the screen's card. Goal: 100 kits in 100 ms or less; the peer
// in the same run is a library of 10 kits.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "product_ui/brandkit/brand_kit_summary.h"
#include "project/templates/scaffold_plan.h"

namespace {

void BM_BrandKitCatalog(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir home("bench-kit-catalog");
  tovik::editor::BrandKitRepository kits(
      std::make_shared<tovik::editor::LocalEditorFileSystem>(),
      [](tovik::project::ScaffoldPlan plan, std::string folder) {
        for (const tovik::project::ScaffoldFile& file : plan.files)
          base::writeFileAtomically(folder + "/" + file.path, file.content);
        return base::makeReadyFuture();
      },
      [&home] { return home.file("TovikProjects"); });
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) (void)base::waitFor(kits.create("Kit " + std::to_string(i)));
  std::size_t cards = 0;
  for (auto _ : state) {
    std::vector<tovik::product_ui::BrandKitSummary> summaries;
    for (const tovik::editor::LibraryBrandKit& each : base::waitFor(kits.list()))
      summaries.push_back(tovik::product_ui::brandKitToViewModel(each.kit, each.kit.uid));
    cards = summaries.size();
    benchmark::DoNotOptimize(summaries);
  }
  if (cards != static_cast<std::size_t>(count)) state.SkipWithError("a kit is missing from the catalogue");
}
BENCHMARK(BM_BrandKitCatalog)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
