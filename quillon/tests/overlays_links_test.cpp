/*
 * Checks how overlays are placed and how they react: a follower tied to a target by a layer link,
 * tap regions that act as one group, and a popup laid over its anchor. The link and tap tests
 * render a view tree in a headless host, then read back rectangles, pixels or a callback's count.
 * The popup test needs no host, since it asks the layout for a position directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/interaction/tap_region.h"
#include "quillon/navigation/layer_link.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {
namespace {

// Members are built in this order and destroyed in reverse. The loop is given the clock and the
// binding the loop, so each must come after the one it is given.
struct LinkScene {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{300, 300}};
};

// A type of its own lets elementsOf find the follower's child among the plain SizedBoxes.
class LinkedPanel : public SizedBox {
 public:
  using SizedBox::SizedBox;
};

ViewRef at(double left, double top, ViewRef child) {
  StackParentData p;
  p.left = left;
  p.top = top;
  return std::make_shared<Positioned>(p, std::move(child));
}

// The target is 100 × 20 at (40, 60) and the follower 30 × 30. In the last case the target's top
// centre is (90, 60); the follower's bottom centre there puts its corner at (75, 30), and the
// offset of -4 lifts it to (75, 26).
TEST(LayerLink, AFollowerPutsItsAnchorPointOnTheLeadersTargetPoint) {
  const struct {
    Alignment target;
    Alignment follower;
    Offset offset;
    Offset expectedTopLeft;
  } cases[] = {
      {Alignment::bottomLeft(), Alignment::topLeft(), {}, {40, 80}},
      {Alignment::bottomRight(), Alignment::topRight(), {}, {110, 80}},
      {Alignment::topCenter(), Alignment::bottomCenter(), {0, -4}, {75, 26}},
  };
  for (const auto& c : cases) {
    LinkScene scene;
    auto link = std::make_shared<LayerLink>();
    auto follower = std::make_shared<CompositedTransformFollower>(
        link, makeView<LinkedPanel>(30.0, 30.0, makeView<ColoredBox>(colors::black)));
    follower->targetAnchor = c.target;
    follower->followerAnchor = c.follower;
    follower->offset = c.offset;
    follower->showWhenUnlinked = false;
    scene.host.render(makeView<Stack>(ViewList{
        at(40, 60, makeView<CompositedTransformTarget>(link, makeView<SizedBox>(100.0, 20.0))),
        at(200, 200, makeView<Align>(Alignment::topLeft(), follower)),
    }));
    scene.host.pump();
    Element* panel = testing::elementsOf<LinkedPanel>(*scene.binding.rootElement(scene.host.viewId())).at(0);
    EXPECT_EQ(testing::globalRect(*panel).topLeft(), c.expectedTopLeft);
    EXPECT_EQ(scene.host.frame().pixelAt(int(c.expectedTopLeft.dx) + 15, int(c.expectedTopLeft.dy) + 15),
              colors::black);
  }
}

TEST(LayerLink, AnUnlinkedFollowerHiddenWhileUnlinkedPaintsNothing) {
  LinkScene scene;
  auto follower = std::make_shared<CompositedTransformFollower>(
      std::make_shared<LayerLink>(), makeView<SizedBox>(30.0, 30.0, makeView<ColoredBox>(colors::black)));
  follower->showWhenUnlinked = false;
  scene.host.render(makeView<ColoredBox>(colors::white, makeView<Align>(Alignment::topLeft(), follower)));
  EXPECT_EQ(scene.host.frame().pixelAt(10, 10), colors::white);
}

TEST(TapRegion, ATapOutsideEveryRegionOfTheGroupIsReported) {
  LinkScene scene;
  auto group = std::make_shared<TapRegionGroup>();
  // Only the first region has a callback, so a tap outside the group adds one, not one per member.
  int outside = 0;
  auto filled = [](double size) {
    return makeView<SizedBox>(size, size, makeView<ColoredBox>(colors::black));
  };
  scene.host.render(makeView<Stack>(ViewList{
      at(0, 0, makeView<TapRegion>(filled(50), group, [&] { ++outside; })),
      at(100, 0, makeView<TapRegion>(filled(50), group)),
      at(0, 100, makeView<TapRegion>(makeView<SizedBox>(50.0, 50.0), group)),
  }));
  scene.host.tap({25, 25});
  scene.host.tap({125, 25});
  EXPECT_EQ(outside, 0) << "inside a member of the group";
  scene.host.tap({25, 125});
  EXPECT_EQ(outside, 1) << "a region counts only where its child is hit";
  scene.host.tap({250, 250});
  EXPECT_EQ(outside, 2);
}

TEST(AnchoredPopupLayout, OverPutsThePopupOnTheAnchorsTop) {
  const AnchoredPopupLayout over(Rect::fromLTWH(40, 100, 80, 30), PopupPlacement::over);
  EXPECT_EQ(over.getPositionForChild({300, 300}, {100, 60}), (Offset{40, 100}));
  // At the anchor's top of 100, a child 260 high would end at 360. Moved up to 32 it ends at 292,
  // 8 short of the edge.
  EXPECT_EQ(over.getPositionForChild({300, 300}, {100, 260}), (Offset{40, 32})) << "kept inside the margin";
}

}  // namespace
}  // namespace quillon
