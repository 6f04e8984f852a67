// A snapshot pair as the git window draws it for a changed screen: both revisions rendered off
// screen, compared and encoded, through the git service's own snapshots; beside it the pixel
// comparison alone. Goal: a pair within 800 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "editor/services/git/screen_snapshots.h"
#include "editor/services/git/snapshot_render.h"
#include "project/pixels/pixel_diff.h"
#include "quillon/views/binding.h"

namespace {

using tovik::editor::OffscreenScreenSnapshots;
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

void BM_GitSnapshotPair(benchmark::State& state) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  for (auto _ : state) {
    // A fresh instance each round: its memo would otherwise answer without drawing.
    OffscreenScreenSnapshots snapshots(nullptr);
    auto result = base::waitFor(snapshots.compare(SnapshotSide{kAfter, {}}, SnapshotSide{kBefore, {}},
                                                  "/bench/tovik/main.tovik", "/bench"));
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
