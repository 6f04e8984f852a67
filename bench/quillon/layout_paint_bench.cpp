/*
 * Measures layout and painting on a tree of render objects built by hand, with no views or host
 * involved. Both benchmarks use the same screen: one marks the whole tree dirty and repaints it,
 * the other alters a single leaf and counts how many boxes are laid out again. Layout runs only
 * when the pipeline owner is flushed, so each change is followed by a flush.
 */
#include <benchmark/benchmark.h>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_padding.h"
#include "quillon/rendering/render_view.h"

using namespace quillon;

namespace {

// A screen of 200 decorated leaf boxes: 10 rows of 20, each leaf padded and coloured.
struct Screen {
  RenderView view{ViewConfiguration{{1280, 800}, 1}};
  PipelineOwner owner;
  RenderConstrainedBox* leaf = nullptr;
  Image frame = Image::create(1280, 800);

  Screen() {
    FlexConfig column;
    column.direction = Axis::vertical;
    column.crossAxisAlignment = CrossAxisAlignment::stretch;
    auto rows = std::make_unique<RenderFlex>(column);
    for (int r = 0; r < 10; ++r) {
      auto row = std::make_unique<RenderFlex>();
      for (int c = 0; c < 20; ++c) {
        BoxDecoration d;
        // The largest product, 199 * 0x010203, still fits in 24 bits, so the opaque alpha is never
        // disturbed and each box gets its own colour.
        d.color = Color(0xFF000000u | uint32_t((r * 20 + c) * 0x010203));
        d.borderRadius = BorderRadius::circular(4);
        auto box = std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(50, 60));
        // The pointer is taken before the box is moved into its parent. It does not own the box,
        // and stays valid as long as the tree under view holds it.
        if (r == 5 && c == 7) leaf = box.get();
        auto decorated = std::make_unique<RenderDecoratedBox>(d, DecorationPosition::background, std::move(box));
        row->add(std::make_unique<RenderPadding>(EdgeInsets::all(6), std::move(decorated)));
      }
      rows->add(std::move(row));
    }
    view.setChild(std::move(rows));
    owner.setRootNode(&view);
  }
  // The owner is detached from the root first, while both members are still alive.
  ~Screen() { owner.setRootNode(nullptr); }
};

void BM_LayoutAndPaint200Boxes(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    // Every box dirty, then layout and paint of the whole screen.
    std::function<void(RenderObject&)> dirty = [&](RenderObject& o) {
      // Marking every object matters, because layout may skip a clean child whose constraints have
      // not changed.
      o.markNeedsLayout();
      o.visitChildren(dirty);
    };
    dirty(screen.view);
    screen.owner.flushLayout();
    screen.view.paintInto(screen.frame);
    benchmark::DoNotOptimize(screen.frame.pixels());
  }
}
BENCHMARK(BM_LayoutAndPaint200Boxes)->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterOneLeafChanges(benchmark::State& state) {
  Screen screen;
  // The first full layout is done here, so the loop sees only the work that the leaf causes.
  screen.owner.flushLayout();
  double width = 50;
  int64_t laidOut = 0;
  for (auto _ : state) {
    // Alternating between 50 and 51 makes the constraints differ from the previous ones in every
    // iteration; setting equal ones would give nothing to lay out.
    width = width == 50 ? 51 : 50;
    // The count restarts for each iteration, so the value checked after the loop belongs to the
    // last relayout alone.
    screen.owner.layoutCount = 0;
    screen.leaf->setAdditionalConstraints(BoxConstraints::tightFor(width, 60));
    screen.owner.flushLayout();
    laidOut = screen.owner.layoutCount;
  }
  // The leaf, its decorated box, its padding, its row and the column: the ancestors up to the
  // first box laid out with tight constraints.
  if (laidOut != 5) state.SkipWithError("relayout touched more than the leaf's ancestors");
  state.counters["boxes_laid_out"] = double(laidOut);
}
BENCHMARK(BM_RelayoutAfterOneLeafChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
