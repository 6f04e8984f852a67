/*
 * Drives single scroll views through the headless rig and checks index, offset, built window,
 * callbacks and trace text. Each test mounts a view, draws a few frames so that the initial focus
 * and layout settle, then sends input and draws again. The numbers follow from the rig's defaults:
 * a 200 by 300 viewport and items 100 px long, so three items fill the height. Views that need
 * keys ask for autofocus, except the empty one, which requests focus by hand.
 */
#include <gtest/gtest.h>

#include "quillon/keys/remote_keys.h"
#include "scroll/tests/scroll_view_rig.h"

namespace tovik::scroll {

using view_rig::ScrollViewRig;
namespace keys = quillon::keys;

// Index 5 in a list of 3 becomes 2, the last item. The extra frames would expose a second
// announcement, and the flag is false in this view without autofocus.
TEST(TovikScrollViewTest, CreationClampsTheInitialIndexAndAnnouncesItOnce) {
  ScrollViewRig rig;
  auto v = rig.list(3);
  v->initialIndex = 5;
  rig.show(v);
  rig.frames(3);
  ASSERT_EQ(rig.indexChanges.size(), 1u);
  EXPECT_EQ(rig.indexChanges[0], (std::pair<int, bool>{2, false}));
  EXPECT_EQ(rig.state().focusedIndex(), 2);
}

TEST(TovikScrollViewTest, FirstFrameBuildsTheWindowAndEmptyViewsStayQuiet) {
  ScrollViewRig rig;
  rig.show(rig.list(10));
  // The end of the range is inclusive: 0 to 3 makes four children, though three items already fill
  // the 300 px.
  EXPECT_EQ(rig.state().scrollState().activeRange, (IndexRange{0, 3}));
  EXPECT_EQ(rig.lazyElement()->activeChildCount(), 4);
  ASSERT_NE(rig.state().renderBox(), nullptr);
  EXPECT_EQ(rig.state().renderBox()->childCount(), 4);
}

TEST(TovikScrollViewTest, AnEmptyViewStaysQuiet) {
  ScrollViewRig empty;
  empty.show(empty.list(0));
  empty.state().focusNode().requestFocus();
  empty.frame();
  empty.press(keys::enter);
  // An index of -1 means no item has the focus. Enter must then select nothing, and no
  // announcement may carry a negative index.
  EXPECT_EQ(empty.state().focusedIndex(), -1);
  EXPECT_TRUE(empty.selects.empty());
  EXPECT_TRUE(empty.indexChanges.empty() ||
              std::all_of(empty.indexChanges.begin(), empty.indexChanges.end(),
                          [](const auto& c) { return c.first >= 0; }));
  EXPECT_EQ(empty.state().selectorOffset(), (quillon::Offset{0, 0}));
}

TEST(TovikScrollViewTest, KeysMoveTheFocusAndTheOffsetWithTraces) {
  ScrollViewRig rig;
  auto v = rig.list(20);
  v->autofocus = true;
  rig.show(v);
  rig.frames(2);
  ASSERT_TRUE(rig.state().focusNode().hasPrimaryFocus());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(rig.press(keys::arrowDown));
    // At 16 ms each, 30 frames give the animation 480 ms to finish, so the next key starts from a
    // settled offset.
    rig.frames(30);
  }
  EXPECT_EQ(rig.state().focusedIndex(), 3);
  // The focused item is centred: item 3 has its middle at 350, less half the viewport (150) gives
  // 200. Item 2 gives 100, the offset in the trace below.
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 200);
  EXPECT_TRUE(rig.traced("[SCROLL] ROOT _navigateParentStep dir=AxisDirection.down idx=2\u21923 offset=100.0\u2192target=200.0"));
  EXPECT_TRUE(rig.traced("[SCROLL] ROOT _retargetOrAnimate target=200.0 current=100.0 isAnimating=false \u2192 animateTo"));
  EXPECT_EQ(rig.indexChanges.back(), (std::pair<int, bool>{3, true}));
  EXPECT_TRUE(rig.press(keys::enter));
  EXPECT_FALSE(rig.press(keys::numpadEnter));
  EXPECT_TRUE(rig.press(keys::select));
  // Enter and select each add one entry; the unhandled numpad key adds none.
  EXPECT_EQ(rig.selects, (std::vector<int>{3, 3}));
  // Left on a vertical list is not ours; Up on the first item lets focus traversal have it.
  EXPECT_FALSE(rig.press(keys::arrowLeft));
  // Three steps lead from item 3 back to 0, so the next Up meets the edge.
  for (int i = 0; i < 3; ++i) rig.press(keys::arrowUp), rig.frames(30);
  EXPECT_FALSE(rig.press(keys::arrowUp));
  EXPECT_TRUE(rig.traced("[SCROLL] ROOT _navigateParentStep BOUNDARY dir=AxisDirection.up idx=0"));
  // A platform repeat is swallowed.
  EXPECT_TRUE(rig.key(quillon::KeyEventKind::repeat, keys::arrowDown));
  EXPECT_EQ(rig.state().focusedIndex(), 0);
}

TEST(TovikScrollViewTest, GridKeysAndRightToLeft) {
  ScrollViewRig rig(quillon::Size{300, 300});
  ScrollConfig grid;
  grid.gridDelegate = FixedCountDelegate{3};
  auto v = rig.list(8, 100, grid);
  v->initialIndex = 5;
  v->autofocus = true;
  rig.show(v);
  rig.frames(2);
  EXPECT_TRUE(rig.press(keys::arrowDown));
  // Eight items in three columns leave a last row of 6 and 7. Straight down from 5 would be 8,
  // past the end, so the focus lands on 7.
  EXPECT_EQ(rig.state().focusedIndex(), 7);
  EXPECT_TRUE(rig.press(keys::arrowLeft));
  EXPECT_EQ(rig.state().focusedIndex(), 6);
  // Item 6 is in the first column, so Left has nowhere to go and stays unhandled.
  EXPECT_FALSE(rig.press(keys::arrowLeft));
}

TEST(TovikScrollViewTest, RightToLeftGridsMirrorTheKeys) {
  ScrollViewRig mirrored(quillon::Size{300, 300});
  ScrollConfig grid;
  grid.gridDelegate = FixedCountDelegate{3};
  grid.textDirection = quillon::TextDirection::rtl;
  auto m = mirrored.list(8, 100, grid);
  m->initialIndex = 4;
  m->autofocus = true;
  mirrored.show(m);
  mirrored.frames(2);
  // Mirrored rows start at the right: item 3 opens the second row against the 300 px edge, with
  // item 4 to its left. Right therefore lowers the index.
  EXPECT_TRUE(mirrored.press(keys::arrowRight));
  EXPECT_EQ(mirrored.state().focusedIndex(), 3);
  EXPECT_DOUBLE_EQ(mirrored.state().renderBox()->itemRect(3).right, 300);
}

TEST(TovikScrollViewTest, ScrollingInsideTheWindowOnlyRepaints) {
  ScrollViewRig rig;
  auto v = rig.list(10);
  rig.show(v);
  rig.frame();
  rig.scrollSignal({10, 10}, {0, 30});
  rig.frame();  // the first move brings in the line ahead
  // Taken after the range has grown to item 4. The second signal moves the offset from 30 to 50
  // inside that range, so it must not cause another layout.
  const int before = rig.state().renderBox()->layoutCount();
  rig.scrollSignal({10, 10}, {0, 20});
  rig.frame();
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 50);
  EXPECT_EQ(rig.state().renderBox()->layoutCount(), before);
  EXPECT_EQ(rig.state().scrollState().activeRange, (IndexRange{0, 4}));
}

TEST(TovikScrollViewTest, AFocusMoveRebuildsOnlyItsTwoItems) {
  ScrollViewRig rig;
  auto v = rig.list(10);
  v->autofocus = true;
  rig.show(v);
  rig.frames(2);
  LazyTovikScrollElement* lazy = rig.lazyElement();
  quillon::Element* item2 = lazy->childFor({ScrollSlotType::item, 2});
  // Mounting has already built slots, so only the difference counts: one build for item 0 losing
  // the focus and one for item 1 gaining it.
  const int builds = lazy->slotBuildCount();
  rig.press(keys::arrowDown);
  rig.frame();
  EXPECT_EQ(lazy->slotBuildCount() - builds, 2);
  EXPECT_EQ(lazy->childFor({ScrollSlotType::item, 2}), item2);
}

TEST(TovikScrollViewTest, KeepAliveBringsBackTheSameElement) {
  for (bool keepAlive : {true, false}) {
    ScrollViewRig rig;
    ScrollConfig config;
    config.keepAliveEnabled = keepAlive;
    rig.show(rig.list(30, 100, config));
    rig.frame();
    quillon::Element* first = rig.lazyElement()->childFor({ScrollSlotType::item, 0});
    ASSERT_NE(first, nullptr);
    // Ten signals of 100 px leave item 0 far above the viewport; the loop below brings it back. A
    // frame after each signal lets the window follow step by step.
    for (int i = 0; i < 10; ++i) rig.scrollSignal({10, 150}, {0, 100}), rig.frame();
    EXPECT_EQ(rig.lazyElement()->keptAliveCount() > 0, keepAlive);
    for (int i = 0; i < 10; ++i) rig.scrollSignal({10, 150}, {0, -100}), rig.frame();
    quillon::Element* back = rig.lazyElement()->childFor({ScrollSlotType::item, 0});
    // Without keep-alive `first` may point to a destroyed element, and a new one could get the
    // same address, so comparing pointers would prove nothing.
    if (keepAlive) {
      EXPECT_EQ(back, first);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_NE(rig.state().renderBox()->childCount(), 0);
  }
}

}  // namespace tovik::scroll
