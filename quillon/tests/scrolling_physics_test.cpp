#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/scrolling/page_view.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/scrollbar.h"
#include "quillon/views/paint_views.h"
#include "scrolling_test_support.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using scrolling_test::findRender;
using scrolling_test::PointerScript;

// A position over 1000 pixels of content in a 100-pixel viewport, with frames pumped by hand.
struct PositionFixture {
  Scheduler scheduler;
  ScrollPosition position;
  FrameDuration now{0};
  explicit PositionFixture(ScrollPhysics::Ref physics, double pixels = 0) : position(std::move(physics), scheduler, pixels) {
    position.applyViewportDimension(100);
    position.applyContentDimensions(0, 900);
  }
  // Frames every 16 ms until the motion ends (or `limit` passes).
  void settle(FrameDuration limit = 5s) {
    for (FrameDuration end = now + limit; position.activity() != ScrollActivity::idle && now < end; now += 16ms)
      scheduler.pumpFrame(now);
  }
};

TEST(ScrollPhysics, ClampingStopsMovesAtTheEdges) {
  ClampingScrollPhysics clamping;
  const ScrollMetrics m{0, 900, 0, 100, AxisDirection::down};
  struct Case {
    double pixels, value, refused;
  } cases[] = {{0, -10, -10}, {0, 50, 0}, {20, -10, -10}, {900, 950, 50}, {880, 950, 50}, {500, 600, 0}};
  for (const Case& c : cases) {
    ScrollMetrics at = m;
    at.pixels = c.pixels;
    EXPECT_EQ(clamping.applyBoundaryConditions(at, c.value), c.refused) << c.pixels << " → " << c.value;
  }
  EXPECT_EQ(BouncingScrollPhysics().applyBoundaryConditions(m, -10), 0);
  // Content that fits is not scrollable unless the physics say always.
  const ScrollMetrics fits{0, 0, 0, 100, AxisDirection::down};
  EXPECT_FALSE(ClampingScrollPhysics().shouldAcceptUserOffset(fits));
  EXPECT_TRUE(AlwaysScrollableScrollPhysics().shouldAcceptUserOffset(fits));
  EXPECT_FALSE(NeverScrollableScrollPhysics().shouldAcceptUserOffset(m));
}

TEST(ScrollPosition, ClampedDragAndFlingStopAtTheEdge) {
  PositionFixture f(std::make_shared<ClampingScrollPhysics>(), 800);
  f.position.beginDrag();
  f.position.updateDrag(-50);  // pointer up: content forward
  EXPECT_EQ(f.position.pixels(), 850);
  f.position.updateDrag(-500);
  EXPECT_EQ(f.position.pixels(), 900);
  f.position.updateDrag(100);
  f.position.endDrag(3000);
  EXPECT_EQ(f.position.activity(), ScrollActivity::ballistic);
  f.settle();
  EXPECT_EQ(f.position.pixels(), 900);
  EXPECT_EQ(f.position.activity(), ScrollActivity::idle);
  // Too slow to fling.
  f.position.beginDrag();
  f.position.updateDrag(100);
  f.position.endDrag(-40);
  EXPECT_EQ(f.position.activity(), ScrollActivity::idle);
  EXPECT_EQ(f.position.pixels(), 800);
}

TEST(ScrollPosition, BouncingOverscrollResistsAndSpringsBack) {
  PositionFixture f(std::make_shared<BouncingScrollPhysics>());
  f.position.beginDrag();
  f.position.updateDrag(50);  // from the edge the first move goes all the way
  EXPECT_EQ(f.position.pixels(), -50);
  f.position.updateDrag(50);  // half a viewport out: 0.52 × 0.5² of the move
  EXPECT_NEAR(f.position.pixels(), -56.5, 1e-9);
  f.position.endDrag(0);
  EXPECT_EQ(f.position.activity(), ScrollActivity::ballistic);
  f.settle();
  EXPECT_EQ(f.position.pixels(), 0);
  // A fling past the end comes back to it.
  f.position.jumpTo(850);
  f.position.beginDrag();
  f.position.endDrag(2000);
  double furthest = 0;
  for (; f.position.activity() != ScrollActivity::idle; f.now += 16ms) {
    f.scheduler.pumpFrame(f.now);
    furthest = std::max(furthest, f.position.pixels());
  }
  EXPECT_GT(furthest, 900);
  EXPECT_EQ(f.position.pixels(), 900);
}

TEST(ScrollPosition, AnimatesAlongTheCurveAndContentThatShrinksClampsIt) {
  PositionFixture f(nullptr);
  f.position.animateTo(500, 300ms, curveFor(CurveKind::linear));
  f.scheduler.pumpFrame(0ms);
  f.scheduler.pumpFrame(150ms);
  EXPECT_DOUBLE_EQ(f.position.pixels(), 250);
  f.scheduler.pumpFrame(300ms);
  EXPECT_EQ(f.position.pixels(), 500);
  EXPECT_EQ(f.position.activity(), ScrollActivity::idle);
  int notified = 0;
  ListenerHandle h = f.position.addListener([&] { ++notified; });
  f.position.applyContentDimensions(0, 200);
  EXPECT_EQ(f.position.pixels(), 200);
  EXPECT_EQ(notified, 1);
}

// Five 300 × 200 pages side by side.
struct PageFixture {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{300, 200}};
  std::shared_ptr<PageController> controller = std::make_shared<PageController>();
  std::vector<int> changes;
  PageFixture() {
    auto pages = std::make_shared<PageView>(
        SliverChildBuilderDelegate{[](BuildContext&, int i) { return makeView<ColoredBox>(Color(0xFF000000u | uint32_t(i))); }, 5});
    pages->controller = controller;
    pages->onPageChanged = [this](int page) { changes.push_back(page); };
    host.render(pages);
  }
};

TEST(PageView, ReleasesSnapToTheNearestPageOrTheNextOneInTheFlingsDirection) {
  PageFixture f;
  PointerScript pointer{f.host};
  struct Step {
    double dragBy;
    int64_t pauseMicros;  // a pause before release: no fling
    double page;
  } steps[] = {
      {-100, 200000, 0},  // a third of a page at rest: back
      {-200, 200000, 1},  // two thirds: on
      {-60, 0, 2},        // a short fast flick: the next page
      {90, 0, 1},         // and back
      {-250, 0, 2},       // released fast at page 1.83: the next page, not two on
  };
  int64_t t = 0;
  for (const Step& s : steps) {
    pointer.drag({150, 100}, {s.dragBy, 0}, 6, 10000, t, s.pauseMicros);
    t += 1000000;
    f.clock.advance(1s);
    EXPECT_DOUBLE_EQ(f.controller->page(), s.page) << s.dragBy;
  }
  EXPECT_EQ(f.changes, (std::vector<int>{1, 2, 1, 2}));
  // A page keeps its place when the window changes size.
  f.host.resize({400, 200}, 1);
  f.host.pump();
  EXPECT_DOUBLE_EQ(f.controller->page(), 2);
  EXPECT_EQ(f.controller->offset(), 800);
  f.controller->animateToPage(4, 300ms);
  f.clock.advance(400ms);
  EXPECT_EQ(f.controller->page(), 4);
  // Only the shown page exists.
  EXPECT_EQ(findRender<RenderSliverMultiBoxAdaptor>(*f.host.binding().renderView(0))->childCount(), 1);
}

TEST(Scrollbar, ThumbLengthAndPlaceFollowTheVisibleShareAndTheOffset) {
  const ScrollbarStyle style;  // 8 thick, 2 from the edge, at least 18 long
  const Size box{200, 400};
  struct Case {
    double pixels, max;
    Rect thumb;
  } cases[] = {
      {0, 1600, Rect::fromLTWH(190, 0, 8, 80)},       // 400 of 2000 shown
      {800, 1600, Rect::fromLTWH(190, 160, 8, 80)},   // halfway along the 320 the thumb can travel
      {1600, 1600, Rect::fromLTWH(190, 320, 8, 80)},
      {2000, 1600, Rect::fromLTWH(190, 382, 8, 18)},  // overscrolled: shrinks at the end
      {0, 99600, Rect::fromLTWH(190, 0, 8, 18)},      // a tiny share: the minimum length
  };
  for (const Case& c : cases) {
    const ScrollbarGeometry g = computeScrollbarGeometry({0, c.max, c.pixels, 400, AxisDirection::down}, box, style);
    EXPECT_TRUE(g.visible);
    EXPECT_EQ(g.thumb, c.thumb) << c.pixels << " of " << c.max;
  }
  EXPECT_FALSE(computeScrollbarGeometry({0, 0, 0, 400, AxisDirection::down}, box, style).visible);
  const ScrollbarGeometry across = computeScrollbarGeometry({0, 600, 300, 200, AxisDirection::right}, {200, 100}, style);
  EXPECT_EQ(across.thumb, Rect::fromLTWH(75, 90, 50, 8));
}

TEST(Scrollbar, PaintsOverTheListAndDraggingTheThumbScrolls) {
  HeadlessHost host({200, 400});
  auto controller = std::make_shared<ScrollController>();
  auto list = ListView::builder([](BuildContext&, int) { return makeView<ColoredBox>(colors::white); }, 40);
  list->itemExtent = 50;  // 2000 of content
  list->controller = controller;
  auto bar = std::make_shared<Scrollbar>(list, controller);
  bar->style.thumbColor = colors::black;
  host.render(bar);
  EXPECT_EQ(host.frame().pixelAt(194, 40), colors::black);
  EXPECT_EQ(host.frame().pixelAt(194, 120), colors::white);
  // 32 pixels of thumb are 32 × 1600 / 320 of content; the list under it does not drag.
  host.sendPointer(PointerChange::down, {194, 40});
  host.sendPointer(PointerChange::move, {194, 72});
  host.sendPointer(PointerChange::up, {194, 72});
  host.pump();
  EXPECT_EQ(controller->offset(), 160);
  EXPECT_EQ(host.frame().pixelAt(194, 100), colors::black);
}

}  // namespace
}  // namespace quillon
