#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object.h"
#include "quillon/scheduler/scheduler.h"
#include "scroll/animation/scroll_animator.h"
#include "scroll/geometry/scroll_item_manager.h"
#include "scroll/geometry/scroll_line_cache.h"
#include "scroll/render/render_tovik_scroll.h"

namespace {

using namespace tovik::scroll;

// A leaf child of a fixed size.
class ScrollBenchLeaf : public quillon::RenderBox {
 public:
  explicit ScrollBenchLeaf(double main) : main_(main) {}
  void visitChildren(const std::function<void(quillon::RenderObject&)>&) const override {}
  void paint(quillon::PaintingContext&, quillon::Offset) override {}
  std::string debugName() const override { return "ScrollBenchLeaf"; }

 protected:
  void performLayout() override { setSize(constraints().constrain({200, main_})); }

 private:
  double main_;
};

double scrollBenchItemMain(int index) { return 37.5 + (index % 3); }

// Hands out leaves for the window; the box lays them out once, then frames only move them.
class ScrollBenchChildren : public RenderTovikScrollChildManager {
 public:
  explicit ScrollBenchChildren(RenderTovikScroll& box, int count) : box_(box), count_(count) {}
  quillon::RenderBox* createChild(int index, ScrollSlotType slot, quillon::RenderBox* after) override {
    if (slot != ScrollSlotType::item) return nullptr;
    auto leaf = std::make_unique<ScrollBenchLeaf>(scrollBenchItemMain(index));
    quillon::RenderBox* raw = leaf.get();
    box_.insertChildAfter(std::move(leaf), after);
    auto* data = static_cast<ScrollItemParentData*>(raw->parentData());
    data->index = index;
    data->slot = slot;
    return raw;
  }
  void removeChild(quillon::RenderBox& child) override { box_.removeChildBox(child); }
  int itemCount() const override { return count_; }
  bool hasSelector() const override { return false; }

 private:
  RenderTovikScroll& box_;
  int count_;
};

// One scroll frame of a list whose items have all been measured, scrolling at about one item a
// frame so that every frame changes the active window: the animation tick, the focus following
// the viewport, the state built at the new offset, the box's layout creating and dropping
// children, and their paint offsets. At either
// end the motion turns round, so every measured frame moves.
void scrollFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  constexpr double kStepPerFrame = 40;
  constexpr long long kFrameMicros = 16000;
  quillon::Scheduler scheduler;
  ScrollConfig config;
  ScrollItemManager manager(config, count / 2, count);
  manager.updateViewport({200, 600});
  for (int i = 0; i < count; ++i) manager.reportMeasuredSize(i, {200, scrollBenchItemMain(i)});
  ScrollStateHolder holder{manager.maxOffset(), true, 0};
  TickerFactory tickers = [&](quillon::Ticker::TickCallback cb) {
    return std::make_unique<quillon::Ticker>(scheduler, std::move(cb));
  };
  auto box = std::make_unique<RenderTovikScroll>(
      std::make_shared<const ScrollConfig>(config),
      [&](int index, quillon::Size size) { manager.reportMeasuredSize(index, size); }, ScrollState{});
  ScrollBenchChildren children(*box, count);
  box->setChildManager(&children);
  quillon::PipelineOwner owner;
  owner.setRootNode(box.get());
  ScrollState current;
  ScrollAnimator animator(CurvedAnimationConfig{&quillon::curveFor(quillon::CurveKind::linear), Milliseconds(1000)},
                          [&] {
                            // The focus follows the middle of the viewport, as it follows the wheel's pointer.
                            manager.focusedIndex = manager.nearestIndexAtCursor(holder.offset, 300, 100);
                            current = manager.buildState(holder.offset);
                            box->setScrollState(current);
                          },
                          holder, tickers);
  const double middle = manager.lineStart(count / 2) - 300;
  animator.syncOffset(middle);
  current = manager.buildState(middle);
  box->setScrollState(current);
  box->layout(quillon::BoxConstraints::tight({200, 600}), quillon::ParentUsesSize::no);
  owner.flushLayout();
  // A linear run to one end at kStepPerFrame pixels a frame.
  auto runTo = [&](double target) {
    const double frames = std::abs(target - animator.currentOffset()) / kStepPerFrame;
    animator.animateTo(target, CurvedAnimationConfig{&quillon::curveFor(quillon::CurveKind::linear),
                                                     Milliseconds(std::max<long long>(1, (long long)(frames * 16)))});
  };
  double nextEnd = 0;
  runTo(nextEnd);
  long long micros = 0;
  scheduler.pumpFrame(std::chrono::microseconds(micros));
  const int layoutsBefore = box->layoutCount();
  const double offsetBefore = animator.currentOffset();
  double travelled = 0;
  double last = offsetBefore;
  for (auto _ : state) {
    if (!animator.isAnimating()) {
      nextEnd = nextEnd == 0 ? manager.maxOffset() : 0;
      runTo(nextEnd);
    }
    micros += kFrameMicros;
    scheduler.pumpFrame(std::chrono::microseconds(micros));
    owner.flushLayout();
    benchmark::DoNotOptimize(current.activeRange);
    travelled += std::abs(animator.currentOffset() - last);
    last = animator.currentOffset();
  }
  state.counters["children"] = box->childCount();
  state.counters["layoutsPerFrame"] = double(box->layoutCount() - layoutsBefore) / double(state.iterations());
  state.counters["pxPerFrame"] = travelled / double(state.iterations());
}
BENCHMARK(scrollFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Memory held per measured item: the geometry's sizes and line starts, and the render box's own
// line sizes, which are kept in the same structure.
void measuredMemory(benchmark::State& state) {
  const int count = int(state.range(0));
  double perItem = 0;
  for (auto _ : state) {
    ScrollItemManager manager(ScrollConfig{}, 0, count);
    manager.updateViewport({200, 600});
    ScrollLineCache boxLines;
    boxLines.setLayout({1, 100, 0, 0, false});
    for (int i = 0; i < count; ++i) {
      manager.reportMeasuredSize(i, {200, 40});
      boxLines.setMain(i, 40);
    }
    benchmark::DoNotOptimize(manager.totalContentSize() + boxLines.linesBefore(count));
    perItem = double(manager.measuredMemoryBytes() + boxLines.memoryBytes()) / count;
  }
  state.counters["bytesPerMeasuredItem"] = perItem;
}
BENCHMARK(measuredMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
