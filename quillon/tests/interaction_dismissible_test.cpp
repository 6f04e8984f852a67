/*
 * Plays drags and scrolls against a fake clock and checks where boxes end up and which dismissals
 * are reported. A test renders a tree, calls drag, then release with the same offsets, and then
 * frames to let the animation run. Time moves in these helpers alone, 16 ms for a pointer move or
 * a frame, so the timing does not depend on the machine's speed. Boxes are found by colour in the
 * element tree: black is the dismissible's child, white its background.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/interaction/dismissible.h"
#include "quillon/interaction/ensure_visible.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

class InteractionTest : public ::testing::Test {
 protected:
  // Frames are stamped with the fake clock, which starts where real time is so that stamps
  // keep growing from one test to the next.
  void SetUp() override { clock.advance(std::chrono::steady_clock::now().time_since_epoch()); }
  // Draws one frame at the current fake time without advancing it, so calling it twice in a row
  // gives two frames with the same stamp.
  void pumpAt() { host.binding().drawFrame(std::chrono::duration_cast<FrameDuration>(clock.now().time_since_epoch())); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      pumpAt();
    }
  }
  // Drags from (50, 50) by `dx`, `dy` in steps of 16 ms.
  void drag(double dx, double dy, int steps = 8) {
    // The pointer stays down when this returns, so a test can look at the box in mid-drag; release
    // must follow before the next drag.
    host.sendPointer(PointerChange::down, {50, 50});
    for (int i = 1; i <= steps; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      // The position is computed from the start and not added up, so the last step lands exactly
      // on dx, dy. A drag of 30 in 8 steps moves 3.75 at a time.
      host.sendPointer(PointerChange::move, {50 + dx * i / steps, 50 + dy * i / steps});
    }
    pumpAt();
  }
  void release(double dx, double dy) {
    // A pause before the release keeps it from counting as a fling.
    clock.advance(std::chrono::milliseconds(200));
    // Takes the same dx and dy as the drag, otherwise the pointer would jump on its way up.
    host.sendPointer(PointerChange::up, {50 + dx, 50 + dy});
  }
  std::shared_ptr<Dismissible> item(DismissDirection direction) {
    // Each item has the same key, so two of them rendered in turn at the same place can share
    // state.
    auto d = std::make_shared<Dismissible>(std::make_shared<ValueKey<int>>(1),
                                           std::make_shared<SizedBox>(100.0, 60.0, makeView<ColoredBox>(colors::black)));
    d->background = makeView<ColoredBox>(colors::white);
    d->direction = direction;
    d->onDismissed = [this](DismissDirection way) { dismissed.push_back(way); };
    return d;
  }
  // The child's box: the one coloured black.
  RenderBox* childBox() {
    // Walks the whole tree on each call and gives null when no black box is mounted. Call it again
    // after frames instead of keeping the pointer, since the box may be gone.
    RenderBox* found = nullptr;
    std::function<void(Element&)> walk = [&](Element& e) {
      if (auto* c = dynamic_cast<const ColoredBox*>(&e.view()); c && c->color == colors::black)
        found = dynamic_cast<RenderBox*>(e.findRenderObject());
      e.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return found;
  }
  // Tells whether a white box is mounted, which is not the same as whether any of it can be seen.
  bool backgroundShown() {
    bool shown = false;
    std::function<void(Element&)> walk = [&](Element& e) {
      if (auto* c = dynamic_cast<const ColoredBox*>(&e.view()); c && c->color == colors::white) shown = true;
      e.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return shown;
  }

  // The loop is built with a reference to the clock, so the clock has to be declared first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  HeadlessHost host{{200, 200}};
  std::vector<DismissDirection> dismissed;
};

TEST_F(InteractionTest, DismissibleFollowsTheDragOverItsBackgroundAndSpringsBack) {
  // Aligned to the top left, the child rests at 0,0, so its global position is the drag distance
  // itself. The drag's start at 50,50 falls inside the 100x60 box.
  host.render(makeView<Align>(Alignment::topLeft(), item(DismissDirection::horizontal)));
  EXPECT_FALSE(backgroundShown());
  drag(30, 0);
  EXPECT_TRUE(backgroundShown());
  EXPECT_DOUBLE_EQ(childBox()->localToGlobal({0, 0}).dx, 30.0) << "the child follows the whole drag";
  release(30, 0);
  // 20 frames are 320 ms, enough for the child to slide back and the background to be removed.
  frames(20);
  EXPECT_DOUBLE_EQ(childBox()->localToGlobal({0, 0}).dx, 0.0);
  EXPECT_FALSE(backgroundShown());
  EXPECT_TRUE(dismissed.empty());
}

TEST_F(InteractionTest, DismissibleSlidesOutCollapsesAndReportsTheWay) {
  host.render(makeView<Align>(Alignment::topLeft(), makeView<Column>(ViewList{item(DismissDirection::horizontal)},
                                                                    FlexConfig{.mainAxisSize = MainAxisSize::min})));
  // 80 of the box's 100 units to the left; the pause in release rules out a fling, so the distance
  // alone decides.
  drag(-80, 0);
  release(-80, 0);
  // 36 frames make 576 ms, which has to cover both the slide out and the collapse after it, as the
  // report is expected by then.
  frames(36);
  ASSERT_EQ(dismissed, std::vector<DismissDirection>{DismissDirection::endToStart});
  EXPECT_EQ(childBox(), nullptr) << "collapsed to nothing";
}

TEST_F(InteractionTest, DismissibleRefusesWaysItsDirectionDoesNotAllow) {
  const struct {
    DismissDirection direction;
    double dx, dy;
    bool moves;
  } cases[] = {
      {DismissDirection::endToStart, 40, 0, false}, {DismissDirection::endToStart, -40, 0, true},
      {DismissDirection::down, 0, -40, false},      {DismissDirection::vertical, 0, -40, true},
      {DismissDirection::none, 40, 0, false},
  };
  for (const auto& c : cases) {
    // A different root between the cases discards the previous item's state, which the shared key
    // could otherwise carry into the next case.
    host.render(makeView<SizedBox>(1.0, 1.0));
    host.render(makeView<Align>(Alignment::topLeft(), item(c.direction)));
    drag(c.dx, c.dy);
    const Offset at = childBox()->localToGlobal({0, 0});
    // `moves` says whether the child may leave 0,0 at all: a refused way must not shift it even
    // while the finger is dragging.
    EXPECT_EQ(at.dx != 0 || at.dy != 0, c.moves) << int(c.direction) << " " << c.dx << "," << c.dy;
    release(c.dx, c.dy);
    frames(20);
  }
  // Covers the allowed drags too: none of the cases reports a dismissal within the 320 ms it is
  // given.
  EXPECT_TRUE(dismissed.empty());
}

TEST_F(InteractionTest, EnsureVisibleBringsABoxToTheTopOfItsScrollable) {
  auto controller = std::make_shared<ScrollController>();
  ViewList boxes;
  // Six boxes of 100 make 600 units of content in a 200-unit viewport, so the offset can reach 400
  // at most.
  for (int i = 0; i < 6; ++i) boxes.push_back(std::make_shared<SizedBox>(100.0, 100.0));
  auto target = std::make_shared<GlobalKey>("target");
  boxes[2] = std::make_shared<SizedBox>(100.0, 100.0, nullptr, target);
  boxes[5] = std::make_shared<SizedBox>(100.0, 100.0, nullptr, std::make_shared<GlobalKey>("last"));
  auto scroll = std::make_shared<SingleChildScrollView>(makeView<Column>(boxes));
  scroll->controller = controller;
  host.render(scroll);
  Element* element = host.binding().buildOwner().elementForGlobalKey(target);
  ASSERT_NE(element, nullptr);
  // With a duration of zero a single frame, drawn without advancing the clock, is enough to
  // arrive. Box 2 starts at 2 x 100 = 200.
  ensureVisible(*element, std::chrono::milliseconds(0), curveFor(CurveKind::linear));
  pumpAt();
  EXPECT_DOUBLE_EQ(controller->offset(), 200.0);
  // The last box starts at 500, beyond the 400 limit, so it cannot reach the top. The 160 ms
  // animation is over well within the 320 ms of frames that follow.
  ensureVisible(*host.binding().buildOwner().elementForGlobalKey(boxes[5]->key()), std::chrono::milliseconds(160),
                curveFor(CurveKind::easeOutCubic));
  frames(20);
  EXPECT_DOUBLE_EQ(controller->offset(), 400.0) << "no further than the scroll extent allows";
}

}  // namespace
}  // namespace quillon
