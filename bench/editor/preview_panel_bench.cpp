// A key press in the code editor to the guest frame that shows it, through the preview panel,
// the real guest host library and the real program as the guest, with the studio's debounce
// (120 ms) included. Goal: median at most 150 ms, 95th percentile at most 180 ms.
// A mode switch, which gives the preview a place of another size, to the guest's first frame laid
// out at that size. Goal: median at most 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/editor/preview_bench_studio.h"

namespace tovik::editor {
namespace preview_panel_bench {

using preview_bench::PreviewBenchStudio;

void BM_KeyPressToGuestFrame(benchmark::State& state) {
  PreviewBenchStudio studio;
  studio.show("Container color: \"#FF010101\"\n");
  if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF010101)); })) {
    state.SkipWithError("the guest never showed its first frame");
    return;
  }
  std::vector<double> millis;
  uint32_t shade = 2;
  for (auto _ : state) {
    const uint32_t colour = 0xFF000000u | (shade << 16) | (shade << 8) | shade;
    char text[64];
    std::snprintf(text, sizeof text, "Container color: \"#%08X\"\n", colour);
    const auto start = std::chrono::steady_clock::now();
    studio.show(text);
    if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(colour)); })) {
      state.SkipWithError("a frame never came");
      return;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000);
    millis.push_back(took.count());
    shade = shade % 250 + 1;
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) {
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
  }
}
BENCHMARK(BM_KeyPressToGuestFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_ModeSwitchToRelaidGuest(benchmark::State& state) {
  PreviewBenchStudio studio;
  studio.show("Container color: \"#FF010101\"\n");
  if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF010101)); })) {
    state.SkipWithError("the guest never showed its first frame");
    return;
  }
  // The designer's and the developer's places of the preview in a 1280 wide window.
  const std::vector<quillon::Size> places{{640, 480}, {420, 480}};
  std::vector<double> millis;
  std::size_t next = 1;
  for (auto _ : state) {
    const quillon::Size place = places[next];
    const auto start = std::chrono::steady_clock::now();
    studio.host->resize(place, 1);
    studio.host->pump();
    // The guest fills the panel's width; a frame of that width is laid out anew.
    if (!studio.runUntil([&] { return studio.frameWidth() == size_t(place.width); })) {
      state.SkipWithError("no frame at the new size came");
      return;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000);
    millis.push_back(took.count());
    next = 1 - next;
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) {
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
  }
}
BENCHMARK(BM_ModeSwitchToRelaidGuest)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace preview_panel_bench
}  // namespace tovik::editor
