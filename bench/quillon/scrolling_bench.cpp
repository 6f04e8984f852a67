#include <benchmark/benchmark.h>

#include "quillon/embedding/headless_host.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

using namespace quillon;

namespace {

// One frame of a 10,000-item list scrolled by a wheel step: the items that come into view are
// built, the list is laid out and the window painted.
void scrollFrames(benchmark::State& state, std::optional<double> itemExtent) {
  HeadlessHost host({400, 800});
  auto controller = std::make_shared<ScrollController>();
  auto list = ListView::builder(
      [](BuildContext&, int i) {
        BoxDecoration d;
        d.color = Color(0xFF000000u | uint32_t(i * 0x010203));
        d.borderRadius = BorderRadius::circular(6);
        return std::make_shared<SizedBox>(std::nullopt, 48.0,
                                          std::make_shared<Padding>(EdgeInsets::all(4), std::make_shared<DecoratedBox>(d)));
      },
      10000);
  list->itemExtent = itemExtent;
  list->controller = controller;
  host.render(list);
  for (auto _ : state) {
    ScrollPosition& p = *controller->position();
    if (p.pixels() + 800 > p.maxScrollExtent()) p.jumpTo(0);
    p.pointerScroll(37);
    host.pump();
    benchmark::DoNotOptimize(host.frame().pixels());
  }
}

void BM_ScrollLazyListFrame(benchmark::State& state) { scrollFrames(state, std::nullopt); }
void BM_ScrollFixedExtentListFrame(benchmark::State& state) { scrollFrames(state, 48.0); }

}  // namespace

BENCHMARK(BM_ScrollLazyListFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFixedExtentListFrame)->Unit(benchmark::kMillisecond);
