/*
 * Opens popups, sheets, tooltips and overlay children over a one-page navigator and checks pixels,
 * futures and state as a user opens and dismisses them. A Scene joins a fake clock, an event loop,
 * a binding and a 200 x 200 host, so timers and animations move only when a test advances the
 * clock. A test shows a page, keeps an element or a global key from it, triggers the popup,
 * settles and then reads the frame. The position rules are also checked directly, without a tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/bottom_sheet_route.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/overlay_portal.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// The members are built in this order, since the loop needs the clock and the binding needs the
// loop; they are destroyed in reverse.
struct Scene {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{200, 200}};
  void settle(std::chrono::milliseconds total = 600ms) {
    // Advances in steps of 16 ms rather than one jump, so animations pass through their frames.
    // The total is rounded up to whole steps: 600 ms takes 38 steps, or 608 ms, and 50 ms takes 4,
    // or 64 ms.
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  }
  Color at(int x, int y) const { return host.frame().pixelAt(x, y); }
  // A navigator whose one page is `page`; `context` is set to a place inside the page.
  void showPage(std::function<ViewRef(BuildContext&)> page) {
    // `page` is copied into the lambda because the navigator may ask for its route after showPage
    // has returned.
    auto navigator = std::make_shared<Navigator>([page](const RouteSettings&) {
      return std::make_unique<MaterialPageRoute>(page);
    });
    host.setRootView(navigator);
    settle(50ms);
  }
};

TEST(PopupLayout, PlacesBelowOrAboveTheAnchorAndKeepsInsideTheScreen) {
  const Size screen{200, 200};
  const Size popup{80, 60};
  // The popup is 80 x 60. Below, it starts at the anchor's bottom edge; above, it ends at the top
  // edge, as in 100 - 60 = 40. At 150 it would reach 170 + 60 = 230, past the screen, so it flips
  // to 150 - 60 = 90. Sideways it keeps a margin of 8: at most 200 - 80 - 8 = 112 and at least 8.
  const struct {
    Rect anchor;
    PopupPlacement placement;
    Offset expected;
  } cases[] = {
      {Rect::fromLTWH(20, 20, 40, 20), PopupPlacement::below, {20, 40}},
      {Rect::fromLTWH(20, 150, 40, 20), PopupPlacement::below, {20, 90}},   // no room below: flips above
      {Rect::fromLTWH(20, 100, 40, 20), PopupPlacement::above, {20, 40}},
      {Rect::fromLTWH(20, 30, 40, 20), PopupPlacement::above, {20, 50}},    // no room above: flips below
      {Rect::fromLTWH(180, 20, 20, 20), PopupPlacement::below, {112, 40}},  // clamped to the right margin
      {Rect::fromLTWH(-10, 20, 20, 20), PopupPlacement::below, {8, 40}},
  };
  for (const auto& c : cases) {
    AnchoredPopupLayout layout(c.anchor, c.placement);
    EXPECT_EQ(layout.getPositionForChild(screen, popup), c.expected) << c.anchor.left << "," << c.anchor.top;
  }
  // The target point is (100, 20) and the vertical offset 24: x = 100 - 60 / 2 = 70 and y = 20 +
  // 24 = 44. With the target at 180 there is no room below, so y = 180 - 24 - 30 = 126.
  TooltipPositionDelegate below({100, 20}, 24, true);
  EXPECT_EQ(below.getPositionForChild(screen, {60, 30}), Offset(70, 44));
  TooltipPositionDelegate flipped({100, 180}, 24, true);
  EXPECT_EQ(flipped.getPositionForChild(screen, {60, 30}), Offset(70, 126));
}

TEST(AnchoredPopup, OpensNextToItsTargetAndATapOutsideClosesIt) {
  Scene s;
  Element* target = nullptr;
  std::vector<std::string> taps;
  s.showPage([&](BuildContext&) {
    auto button = std::make_shared<Builder>([&](BuildContext& c) {
      // Taken inside the builder within the SizedBox, so the popup is anchored to the 40 x 20
      // button and not to the page.
      target = &c;
      return makeView<ColoredBox>(Color(0xFF0000FF));
    });
    // The button covers (30, 20) to (70, 40), so a popup of 60 x 30 below it covers (30, 40) to
    // (90, 70).
    return makeView<Align>(Alignment::topLeft(),
                           makeView<Padding>(EdgeInsets::fromLTRB(30, 20, 0, 0), std::make_shared<SizedBox>(40.0, 20.0, button)));
  });
  ASSERT_NE(target, nullptr);
  auto closed = showAnchoredPopup(*target, [&](BuildContext& c) {
    auto item = std::make_shared<GestureDetector>(makeView<ColoredBox>(Color(0xFF00FF00)));
    // The value handed to pop is what the future from showAnchoredPopup delivers.
    item->onTap = [&c] { Navigator::pop(c, std::string("item")); };
    return std::make_shared<SizedBox>(60.0, 30.0, item);
  });
  s.settle();
  EXPECT_EQ(s.at(35, 45), Color(0xFF00FF00));  // just below the anchor, at its start
  // The button keeps its exact colour, so nothing dims the page under an anchored popup.
  EXPECT_EQ(s.at(35, 25), Color(0xFF0000FF));
  s.host.tap({60, 55});
  s.settle();
  ASSERT_TRUE(closed.isReady());
  EXPECT_EQ(std::any_cast<std::string>(closed.get()), "item");

  auto dismissed = showAnchoredPopup(*target, [](BuildContext&) { return std::make_shared<SizedBox>(60.0, 30.0); });
  s.settle();
  // This point lies outside both the popup and its anchor. Closing this way still completes the
  // future, but with an empty value.
  s.host.tap({150, 150});
  s.settle();
  ASSERT_TRUE(dismissed.isReady());
  EXPECT_FALSE(dismissed.get().has_value());
}

TEST(BottomSheet, SlidesUpAndADownwardDragPastHalfClosesIt) {
  Scene s;
  Element* page = nullptr;
  s.showPage([&](BuildContext& c) {
    page = &c;
    return makeView<ColoredBox>(colors::white);
  });
  auto closed = showModalBottomSheet(*page, [](BuildContext&) {
    // The infinite width is cut to the screen's 200. At 100 high the sheet covers the lower half,
    // from y = 100 down.
    return std::make_shared<SizedBox>(kInfinity, 100.0, makeView<ColoredBox>(Color(0xFFFF0000)));
  });
  s.settle();
  EXPECT_EQ(s.at(100, 150), Color(0xFFFF0000));
  EXPECT_NE(s.at(100, 50), Color(0xFFFF0000));
  // A short drag lets it spring back.
  s.host.sendPointer(PointerChange::down, {100, 120});
  // The drag covers 30 of the sheet's 100, less than half. The pointer then rests for 100 ms
  // before it lifts, so it is not released in mid-movement.
  s.host.sendPointer(PointerChange::move, {100, 145});
  s.clock.advance(16ms);
  s.host.sendPointer(PointerChange::move, {100, 150});
  s.clock.advance(100ms);
  s.host.sendPointer(PointerChange::up, {100, 150});
  s.settle();
  EXPECT_FALSE(closed.isReady());
  // y = 110 is red only if the sheet has returned to its top at 100; left where it was dragged, it
  // would start at 130.
  EXPECT_EQ(s.at(100, 110), Color(0xFFFF0000));
  // A long one closes it.
  s.host.sendPointer(PointerChange::down, {100, 110});
  // This drag covers 180 - 110 = 70 of 100, more than half.
  s.host.sendPointer(PointerChange::move, {100, 140});
  s.clock.advance(16ms);
  s.host.sendPointer(PointerChange::move, {100, 180});
  s.clock.advance(100ms);
  s.host.sendPointer(PointerChange::up, {100, 180});
  s.settle();
  EXPECT_TRUE(closed.isReady());
  // Plain white shows that the dimming has gone along with the sheet.
  EXPECT_EQ(s.at(100, 150), colors::white);
}

TEST(Tooltip, ShowsWhileTheMouseRestsOnItsChildAndOnDemand) {
  Scene s;
  auto key = std::make_shared<GlobalKey>("tip");
  s.showPage([&](BuildContext&) {
    auto tip = std::make_shared<Tooltip>("Save", std::make_shared<SizedBox>(40.0, 20.0, makeView<ColoredBox>(Color(0xFF0000FF))), key);
    tip->waitDuration = 100ms;
    BoxDecoration green;
    green.color = Color(0xFF00FF00);
    tip->decoration = green;
    // The child covers x 80 to 120 and y 0 to 20, so its centre is (100, 10) and the bubble starts
    // near y = 34.
    return makeView<Align>(Alignment::topCenter(), tip);
  });
  // The global key leads to the tooltip's element and so to its state, which tells visibility
  // apart from what has been painted so far.
  auto* state = dynamic_cast<TooltipState*>(s.binding.buildOwner().elementForGlobalKey(key)->stateOrNull());
  ASSERT_NE(state, nullptr);
  s.host.sendPointer(PointerChange::hover, {100, 10}, 0);
  // 64 ms have passed, less than the wait of 100 ms; the next settle takes it well past that.
  s.settle(50ms);
  EXPECT_FALSE(state->isVisible());
  s.settle(300ms);
  EXPECT_TRUE(state->isVisible());
  // Below the child: its centre plus the vertical offset.
  EXPECT_EQ(s.at(100, 40), Color(0xFF00FF00));
  s.host.sendPointer(PointerChange::hover, {10, 190}, 0);
  s.settle(400ms);
  EXPECT_FALSE(state->isVisible());
  EXPECT_NE(s.at(100, 40), Color(0xFF00FF00));

  // Showing on demand needs no mouse: the pointer is still at (10, 190), away from the child.
  state->ensureTooltipVisible();
  s.settle(300ms);
  EXPECT_TRUE(state->isVisible());
  state->hide();
  s.settle(300ms);
  EXPECT_FALSE(state->isVisible());
}

// A bubble as large as its text and padding, below its anchor's centre: the rest of the window
// stays as it was, never under a veil.
TEST(Tooltip, APressOnItsChildTakesItAwayUntilTheMouseLeavesAndComesBack) {
  Scene s;
  auto key = std::make_shared<GlobalKey>("tip");
  s.showPage([&](BuildContext&) {
    auto opener = std::make_shared<GestureDetector>(
        std::make_shared<SizedBox>(40.0, 20.0, makeView<ColoredBox>(Color(0xFF0000FF))));
    // The empty handler makes the child listen for presses itself, so the tooltip has to notice
    // the press alongside it.
    opener->onTapDown = [](const TapDetails&) {};
    // No wait duration is set here, and the tooltip is expected within the 64 ms of a short
    // settle.
    auto tip = std::make_shared<Tooltip>("Devices", opener, key);
    return makeView<Align>(Alignment::topCenter(), tip);
  });
  auto* state = dynamic_cast<TooltipState*>(s.binding.buildOwner().elementForGlobalKey(key)->stateOrNull());
  ASSERT_NE(state, nullptr);
  s.host.sendPointer(PointerChange::hover, {100, 10}, 0);
  s.settle(50ms);
  ASSERT_TRUE(state->isVisible());
  s.host.sendPointer(PointerChange::down, {100, 10});
  // Checked with no clock step after the press: the state must change during the event itself, not
  // in a later frame.
  EXPECT_FALSE(state->isVisible()) << "gone at the press, before a menu it opens is drawn";
  s.host.sendPointer(PointerChange::up, {100, 10});
  s.settle(300ms);
  // Still inside the child, so this move does not count as coming back.
  s.host.sendPointer(PointerChange::hover, {101, 11}, 0);
  s.settle(300ms);
  EXPECT_FALSE(state->isVisible()) << "not again until the mouse has left";
  s.host.sendPointer(PointerChange::hover, {10, 190}, 0);
  s.settle(300ms);
  s.host.sendPointer(PointerChange::hover, {100, 10}, 0);
  s.settle(50ms);
  EXPECT_TRUE(state->isVisible()) << "back after the mouse left and came again";
}

TEST(Tooltip, IsASmallBubbleBesideItsAnchor) {
  Scene s;
  auto key = std::make_shared<GlobalKey>("tip");
  s.showPage([&](BuildContext&) {
    auto tip = std::make_shared<Tooltip>("Save", std::make_shared<SizedBox>(40.0, 20.0, makeView<ColoredBox>(Color(0xFF0000FF))), key);
    BoxDecoration green;
    green.color = Color(0xFF00FF00);
    tip->decoration = green;
    return makeView<Align>(Alignment::center(), tip);
  });
  // Sampled before the bubble is shown, to compare with the corners afterwards.
  const Color page = s.at(5, 5);
  auto* state = dynamic_cast<TooltipState*>(s.binding.buildOwner().elementForGlobalKey(key)->stateOrNull());
  ASSERT_NE(state, nullptr);
  state->ensureTooltipVisible();
  s.settle(300ms);
  // The bounds start inside out, so the first green pixel sets all four. If none is found, `right`
  // stays -1 and the assertion below stops the test before the bounds are used.
  int left = 200, top = 200, right = -1, bottom = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (s.at(x, y) == Color(0xFF00FF00)) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no bubble was drawn";
  // The anchor's centre is (100, 100); the bubble starts 24 below it, centred on it.
  EXPECT_EQ(top, 124);
  // The bounds are the first and last pixel, both inside the bubble, so one from 80 to 119 is
  // centred on 100 yet has a mean of 99.5. The tolerance allows for that and for rounding.
  EXPECT_NEAR((left + right) / 2.0, 100, 1.5);
  EXPECT_LE(bottom - top + 1, 32) << "one line of text in the minimum height";
  EXPECT_LT(right - left + 1, 120) << "as wide as the text and its padding";
  EXPECT_EQ(s.at(5, 5), page);
  EXPECT_EQ(s.at(195, 195), page);
  EXPECT_EQ(s.at(100, 100), Color(0xFF0000FF)) << "the anchor is not covered";
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(OverlayPortal, DrawsItsOverlayChildAboveThePageWhileShown) {
  Scene s;
  auto controller = std::make_shared<OverlayPortalController>();
  s.showPage([&](BuildContext&) {
    auto portal = std::make_shared<OverlayPortal>(
        controller,
        [](BuildContext&) {
          return makeView<Align>(Alignment::bottomRight(), std::make_shared<SizedBox>(50.0, 50.0, makeView<ColoredBox>(Color(0xFF00FF00))));
        },
        std::make_shared<SizedBox>(20.0, 20.0, makeView<ColoredBox>(Color(0xFF0000FF))));
    // The page clips its own content; the overlay child is not clipped by it.
    return makeView<ClipRect>(makeView<Align>(Alignment::topLeft(), portal));
  });
  // Nothing paints this corner yet, so the pixel is fully transparent.
  EXPECT_EQ(s.at(190, 190).alpha(), 0);
  controller->show();
  s.settle(50ms);
  // The overlay child is 50 x 50 in the bottom right corner, so it covers 150 to 200 on both axes.
  EXPECT_EQ(s.at(190, 190), Color(0xFF00FF00));
  EXPECT_EQ(s.at(10, 10), Color(0xFF0000FF));
  // The child is showing, so the toggle hides it.
  controller->toggle();
  s.settle(50ms);
  EXPECT_FALSE(controller->isShowing());
  EXPECT_EQ(s.at(190, 190).alpha(), 0);
}

}  // namespace
}  // namespace quillon
