/*
 * Tests gesture detectors as views in a rendered tree, where the arena test works with bare
 * recognizers. Each test renders a tree, sends taps or single pointer events through the host and
 * compares what the callbacks logged. Covered are nesting, a rebuild during a gesture, positions
 * under a transform, timeouts, and views that block the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {
namespace {

TEST(GestureDetector, NestedDetectorsSplitTapsAndDragsAndSurviveRebuilds) {
  HeadlessHost host({200, 200});
  std::vector<std::string> log;
  // The tag marks which build an inner tap callback came from, so the log shows whether a tap
  // reached the old closure or the new one.
  auto build = [&](const std::string& tag) {
    auto inner = std::make_shared<GestureDetector>(makeView<ColoredBox>(colors::black));
    inner->onTap = [&log, tag] { log.push_back("inner.tap" + tag); };
    auto outer = std::make_shared<GestureDetector>(makeView<Center>(std::make_shared<SizedBox>(100.0, 100.0, inner)));
    // Without this a tap at (10, 10), outside the inner box, would find nothing to hit.
    outer->behavior = HitTestBehavior::opaque;
    outer->onTap = [&log] { log.push_back("outer.tap"); };
    outer->onHorizontalDragUpdate = [&log](const DragUpdateDetails& d) { log.push_back("outer.drag" + std::to_string(int(*d.primaryDelta))); };
    return outer;
  };
  host.render(build(""));
  host.tap({100, 100});
  host.tap({10, 10});
  host.sendPointer(PointerChange::down, {100, 100});
  host.render(build("'"));  // rebuilt mid-gesture: the recognizers and their arena stay
  // The pointer went down on the old tree and moves on the new one. The 30 px end the inner tap
  // and go to the outer drag, which reports them in one update.
  host.sendPointer(PointerChange::move, {130, 100});
  host.sendPointer(PointerChange::up, {130, 100});
  host.tap({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"inner.tap", "outer.tap", "outer.drag30", "inner.tap'"}));
}

TEST(GestureDetector, LocalPositionsOfLaterEventsHoldUnderAZoomedAncestor) {
  HeadlessHost host({200, 200});
  std::vector<Offset> local;
  auto d = std::make_shared<GestureDetector>(makeView<ColoredBox>(colors::black));
  d->onTapUp = [&](const TapDetails& t) { local.push_back(t.localPosition); };
  d->onPanStart = [&](const DragStartDetails& t) { local.push_back(t.localPosition); };
  d->onPanUpdate = [&](const DragUpdateDetails& t) { local.push_back(t.localPosition); };
  // A local point p shows at 2p + (20, 10), so the screen point (40, 30) is (10, 10) inside the
  // box and (60, 50) is (20, 20).
  Matrix4 zoom = Matrix4::translation(20, 10);
  zoom.scale(2, 2);
  host.render(makeView<Align>(
      Alignment::topLeft(),
      makeView<Transform>(zoom, std::make_shared<SizedBox>(50.0, 50.0, d), Alignment::topLeft())));
  host.tap({40, 30});
  host.sendPointer(PointerChange::down, {40, 30});
  host.sendPointer(PointerChange::move, {60, 50});
  host.sendPointer(PointerChange::up, {60, 50});
  // The entries are the tap, the pan's start and its update. The start is reported where the
  // pointer went down, not where it was when the pan won.
  EXPECT_EQ(local, (std::vector<Offset>{{10, 10}, {10, 10}, {20, 20}}));
}

TEST(GestureDetector, DoubleTapAndLongPressUseTheCurrentLoopsClock) {
  base::FakeClock clock;
  // The detector is not handed this loop but finds it as the current one, so it has to exist
  // before the tree is rendered and used.
  base::EventLoop loop(clock);
  HeadlessHost host({100, 100});
  std::vector<std::string> log;
  auto d = std::make_shared<GestureDetector>(makeView<ColoredBox>(colors::black));
  d->onTap = [&] { log.push_back("tap"); };
  d->onDoubleTap = [&] { log.push_back("double"); };
  d->onLongPress = [&] { log.push_back("long"); };
  host.render(d);
  host.tap({50, 50});
  EXPECT_TRUE(log.empty());  // a second tap may still come
  // Past the double-tap timeout, so the first tap is reported alone. The next two taps are 100 ms
  // apart and 2 px from each other, and count as a double tap.
  clock.advance(std::chrono::milliseconds(350));
  host.tap({50, 50});
  clock.advance(std::chrono::milliseconds(100));
  host.tap({52, 50});
  clock.advance(std::chrono::milliseconds(400));
  host.sendPointer(PointerChange::down, {50, 50});
  // The long press fires while the pointer is still down, and the up after it adds no tap.
  clock.advance(std::chrono::milliseconds(600));
  host.sendPointer(PointerChange::up, {50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"tap", "double", "long"}));
}

TEST(GestureDetector, IgnorePointerPassesTapsBehindAndAbsorbPointerSwallowsThem) {
  HeadlessHost host({100, 100});
  std::vector<std::string> log;
  auto scene = [&](bool absorb, bool active) {
    auto below = std::make_shared<GestureDetector>(makeView<ColoredBox>(colors::white));
    below->onTap = [&] { log.push_back("below"); };
    auto above = std::make_shared<GestureDetector>(makeView<ColoredBox>(colors::black));
    above->onTap = [&] { log.push_back("above"); };
    ViewRef top = absorb ? ViewRef(std::make_shared<AbsorbPointer>(above, active))
                         : ViewRef(std::make_shared<IgnorePointer>(above, active));
    // The later child lies on top and is hit first, so the lower detector hears a tap only if the
    // upper one lets it through.
    return std::make_shared<Stack>(ViewList{SizedBox::expand(below), SizedBox::expand(top)});
  };
  const struct {
    bool absorb, active;
    // While active, ignoring lets the tap reach the view below and absorbing lets neither hear it.
    // When inactive, both leave the upper detector working.
    const char* expected;
  } cases[] = {{false, true, "below"}, {true, true, ""}, {false, false, "above"}, {true, false, "above"}};
  for (const auto& c : cases) {
    log.clear();
    host.render(scene(c.absorb, c.active));
    host.tap({50, 50});
    EXPECT_EQ(log.empty() ? "" : log.front(), std::string(c.expected)) << c.absorb << c.active;
  }
}

}  // namespace
}  // namespace quillon
