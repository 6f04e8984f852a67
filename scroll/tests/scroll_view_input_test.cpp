#include <gtest/gtest.h>

#include "quillon/keys/key_event.h"
#include "scroll/tests/scroll_view_rig.h"

namespace tovik::scroll {

using view_rig::ScrollViewRig;
namespace keys = quillon::keys;

namespace view_input_test {
std::shared_ptr<TovikScrollView> focusedList(ScrollViewRig& rig, int count, ScrollConfig config = {}) {
  auto v = rig.list(count, 100, config);
  v->autofocus = true;
  rig.show(v);
  rig.frames(2);
  return v;
}
}  // namespace view_input_test

using view_input_test::focusedList;

TEST(TovikScrollViewInputTest, HeldDownRampsFrom200To1500PixelsPerSecond) {
  ScrollViewRig rig;
  focusedList(rig, 200);
  rig.frames(10);  // the accelerator has been silent for longer than its delay
  rig.key(quillon::KeyEventKind::down, keys::arrowDown);
  EXPECT_EQ(rig.state().focusedIndex(), 1);
  // 600 ms of 16 ms frames ramp from 200 to 1500 px/s: about 510 px, five more items.
  rig.frames(38);
  const int afterRamp = rig.state().focusedIndex();
  EXPECT_GE(afterRamp, 5);
  EXPECT_LE(afterRamp, 7);
  // At full speed, 1500 px/s moves 15 items a second.
  rig.frames(62);
  EXPECT_NEAR(rig.state().focusedIndex() - afterRamp, 15, 2);
  rig.key(quillon::KeyEventKind::up, keys::arrowDown);
  const int released = rig.state().focusedIndex();
  rig.frames(30);
  EXPECT_EQ(rig.state().focusedIndex(), released);
}

TEST(TovikScrollViewInputTest, HeldRunStopsAtTheLastItemAndLongFramesAreCapped) {
  ScrollViewRig rig;
  focusedList(rig, 6);
  rig.frames(10);
  rig.key(quillon::KeyEventKind::down, keys::arrowDown);
  rig.frame(500);  // half a second between frames counts as 48 ms
  EXPECT_EQ(rig.state().focusedIndex(), 1);
  rig.frames(200);
  EXPECT_EQ(rig.state().focusedIndex(), 5);
  rig.key(quillon::KeyEventKind::up, keys::arrowDown);
}

TEST(TovikScrollViewInputTest, DebounceRefusesQuickPressesWhileTheAcceleratorRuns) {
  ScrollViewRig rig;
  ScrollConfig config;
  config.keyDebounce = Milliseconds(150);
  focusedList(rig, 20, config);
  rig.key(quillon::KeyEventKind::down, keys::arrowDown);
  rig.frame();
  EXPECT_TRUE(rig.key(quillon::KeyEventKind::down, keys::arrowDown));  // handled, not moved
  EXPECT_EQ(rig.state().focusedIndex(), 1);
  rig.key(quillon::KeyEventKind::up, keys::arrowDown);
  rig.press(keys::arrowDown);  // after a key-up the ticker is silent: never refused
  EXPECT_EQ(rig.state().focusedIndex(), 2);
}

TEST(TovikScrollViewInputTest, PageKeysJumpAPageAndLatch) {
  ScrollViewRig rig;
  focusedList(rig, 30);
  rig.key(quillon::KeyEventKind::down, keys::pageDown);
  EXPECT_EQ(rig.state().focusedIndex(), 3);
  EXPECT_TRUE(rig.key(quillon::KeyEventKind::down, keys::pageDown));
  EXPECT_EQ(rig.state().focusedIndex(), 3);
  rig.key(quillon::KeyEventKind::up, keys::pageDown);
  rig.frames(40);
  EXPECT_NEAR(rig.state().currentOffset(), 200, 1e-9);
}

TEST(TovikScrollViewInputTest, WheelIsClampedAndTheFocusFollowsThePointer) {
  ScrollViewRig rig;
  ScrollConfig config;
  config.scrollWheelSensitivity = 2.0;
  rig.show(rig.list(10, 100, config));
  rig.frame();
  rig.scrollSignal({50, 150}, {0, 60});
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 120);
  EXPECT_EQ(rig.state().focusedIndex(), 2);  // content 270 is nearest the centre of item 2
  rig.scrollSignal({50, 10}, {0, 5000});
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 700);
  EXPECT_EQ(rig.state().focusedIndex(), 7);
  rig.scrollSignal({50, 10}, {0, -5000});
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 0);
  rig.scrollSignal({50, 10}, {40, 0});  // the cross component never moves a vertical view
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 0);
}

TEST(TovikScrollViewInputTest, TrackpadRubberBandsAndSettles) {
  ScrollViewRig rig;
  rig.show(rig.list(10));
  rig.frame();
  rig.scrollSignal({50, 150}, {0, -100}, quillon::PointerDeviceKind::trackpad);
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), -35);
  EXPECT_EQ(rig.state().focusedIndex(), 0);
  // The settle is counted on the frame clock, not on a loop timer that nobody may run.
  EXPECT_FALSE(rig.loop.nextTimerDeadline().has_value());
  rig.frames(6);  // 80 ms after the first frame: still held
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), -35);
  rig.scrollSignal({50, 150}, {0, -20}, quillon::PointerDeviceKind::trackpad);  // a further pull restarts it
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), -42);
  rig.frames(7);
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), -42);
  rig.frames(60);
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 0);
  rig.scrollSignal({50, 150}, {0, 30}, quillon::PointerDeviceKind::trackpad);  // back in bounds: no band left
  EXPECT_DOUBLE_EQ(rig.state().currentOffset(), 30);
}

TEST(TovikScrollViewInputTest, DragsRubberBandAndFlingOnlyFromFiftyPixelsPerSecond) {
  ScrollViewRig rig;
  rig.show(rig.list(10));
  rig.frame();
  TovikScrollViewState& s = rig.state();
  s.onDragStart();
  s.onDragUpdate({0, -900});  // 200 past the end of 700
  EXPECT_DOUBLE_EQ(s.currentOffset(), 770);
  s.onDragEnd({});
  rig.frames(80);
  EXPECT_DOUBLE_EQ(s.currentOffset(), 700);

  s.onDragStart();
  s.onDragUpdate({0, 400});
  EXPECT_DOUBLE_EQ(s.currentOffset(), 300);
  s.onDragEnd({{{0, 40}}});
  rig.frames(10);
  EXPECT_DOUBLE_EQ(s.currentOffset(), 300);
  s.onDragEnd({{{0, 60}}});
  rig.frames(10);
  EXPECT_LT(s.currentOffset(), 300);
  EXPECT_EQ(s.focusedIndex(), 0);  // dragging never moves the focus
}

TEST(TovikScrollViewInputTest, HoverAfterAKeyMoveIsSwallowedOnce) {
  ScrollViewRig rig;
  focusedList(rig, 10);
  rig.press(keys::arrowDown);
  rig.frames(30);
  rig.state().onHover({50, 250});
  EXPECT_EQ(rig.state().focusedIndex(), 1);
  rig.state().onHover({50, 250});
  EXPECT_EQ(rig.state().focusedIndex(), 2);
  rig.state().onTap({50, 250});
  EXPECT_EQ(rig.selects, (std::vector<int>{2}));
}

TEST(TovikScrollViewInputTest, SmallGrowthsAboveTheFocusAddUpToACorrection) {
  ScrollViewRig rig;
  auto v = rig.list(20);
  v->initialIndex = 10;
  rig.show(v);
  rig.frames(3);
  TovikScrollViewState& s = rig.state();
  const double before = s.currentOffset();
  ASSERT_GT(before, 0);
  auto& box = *s.renderBox();
  // Three items above the focused line each grow by 0.3 px within one frame.
  for (int i : {7, 8, 9}) box.onItemMeasured(i, {200, 100.3});
  rig.frame();
  EXPECT_NEAR(s.currentOffset(), before + 0.9, 1e-9);
  box.onItemMeasured(6, {200, 100.3});
  rig.frame();
  EXPECT_NEAR(s.currentOffset(), before + 0.9, 1e-9);  // 0.3 waits for more
}

}  // namespace tovik::scroll
