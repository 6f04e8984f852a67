/*
 * Tests the geometry of the item manager without a render box: active window, navigation, target
 * offsets, paging, pointer lookup and measured sizes. Most cases use a view 200 wide and 300 high
 * over items that count as 100 high until measured, so the expected numbers can be worked out by
 * hand. Window ranges include their last index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scroll/geometry/scroll_item_manager.h"

namespace tovik::scroll {
namespace item_manager_test {

ScrollItemManager listOf(int count, int focus = 0, ScrollConfig config = {}) {
  ScrollItemManager m(config, focus, count);
  m.updateViewport({200, 300});
  return m;
}

// The sums written out line by line, as a check on the cached line starts.
double summedLineStart(const ScrollItemManager& m, int index) {
  const int count = m.crossAxisCount();
  double sum = m.config().mainStartPadding();
  for (int line = 0; line < index / count; ++line) sum += m.lineMainSize(line) + m.config().spacing;
  return sum;
}

}  // namespace item_manager_test

using item_manager_test::listOf;

TEST(ScrollItemManagerTest, WindowFollowsTheDirectionOfTravel) {
  ScrollItemManager m = listOf(10);
  EXPECT_EQ(m.computeActiveWindow(0), (IndexRange{0, 3}));
  // At 50 the view spans 50 to 350 and touches items 0 to 3; moving forward adds item 4 ahead.
  // Moving back to 20 drops it, and asking again for the same offset must not change the window.
  EXPECT_EQ(m.computeActiveWindow(50), (IndexRange{0, 4}));
  EXPECT_EQ(m.computeActiveWindow(20), (IndexRange{0, 3}));
  EXPECT_EQ(m.computeActiveWindow(20), (IndexRange{0, 3}));
}

TEST(ScrollItemManagerTest, WindowAlwaysReachesTheFocusedLine) {
  ScrollItemManager m = listOf(50, 40);
  // The window stays one unbroken range, so a focused item far from the view pulls in everything
  // between them.
  EXPECT_EQ(m.computeActiveWindow(0), (IndexRange{0, 40}));
  ScrollItemManager far = listOf(50, 0);
  far.computeActiveWindow(0);
  EXPECT_EQ(far.computeActiveWindow(2000), (IndexRange{0, 24}));  // the line starting at 2400 is inside the lead
}

TEST(ScrollItemManagerTest, EmptyAndShrinkWrapped) {
  ScrollItemManager empty = listOf(0);
  const ScrollState s = empty.buildState(40);
  EXPECT_EQ(s.focusedIndex, -1);
  EXPECT_EQ(s.activeRange.toString(), "IndexRange.empty");
  EXPECT_EQ(s.scrollOffset, 0);
  EXPECT_EQ(s.totalContentSize, 0);
  EXPECT_FALSE(empty.navigate(quillon::AxisDirection::down));
  EXPECT_EQ(empty.pageForward(), 0);
  ScrollConfig wrap;
  wrap.shrinkWrap = true;
  // With shrink wrap the window holds all items, whatever the offset.
  EXPECT_EQ(listOf(30, 0, wrap).computeActiveWindow(900).toString(), "IndexRange(0..29)");
  EXPECT_EQ(ScrollItemManager({}, 0, -4).itemCount(), 0);
}

TEST(ScrollItemManagerTest, GridNavigationAndMirroring) {
  ScrollConfig grid;
  grid.gridDelegate = FixedCountDelegate{3};
  ScrollItemManager m = listOf(8, 5, grid);
  // The rows are 0 to 2, 3 to 5 and 6 to 7. Below 5 there is no item, so the move lands on the
  // last one; sideways moves do not wrap to another row.
  EXPECT_EQ(m.navigate(quillon::AxisDirection::down), 7);
  EXPECT_FALSE(m.navigate(quillon::AxisDirection::right));
  m.focusedIndex = 6;
  EXPECT_FALSE(m.navigate(quillon::AxisDirection::left));
  EXPECT_EQ(m.navigate(quillon::AxisDirection::up), 3);

  grid.textDirection = quillon::TextDirection::rtl;
  ScrollItemManager rtl = listOf(8, 4, grid);
  EXPECT_EQ(rtl.navigate(quillon::AxisDirection::right), 3);
  // The answer is 5 because navigate only returns the target: the focus is still 4 after the call
  // above.
  EXPECT_EQ(rtl.navigate(quillon::AxisDirection::left), 5);
  const quillon::Rect first = rtl.computeItemRect(0, 0);
  // Right to left, item 0 sits in the rightmost of three columns.
  EXPECT_DOUBLE_EQ(first.right, 200);
  EXPECT_DOUBLE_EQ(first.width(), 200.0 / 3);
}

TEST(ScrollItemManagerTest, CountsBelowOneAndMaxExtent) {
  ScrollConfig zero;
  zero.gridDelegate = FixedCountDelegate{0};
  ScrollItemManager m = listOf(5, 0, zero);
  EXPECT_EQ(m.crossAxisCount(), 1);
  EXPECT_DOUBLE_EQ(m.totalContentSize(), 500);
  EXPECT_EQ(m.navigate(quillon::AxisDirection::down), 1);
  ScrollConfig maxExtent;
  maxExtent.gridDelegate = MaxExtentDelegate{};
  EXPECT_EQ(listOf(5, 0, maxExtent).crossAxisCount(), 1);
  maxExtent.gridDelegate = MaxExtentDelegate{300};
  ScrollItemManager wide(maxExtent, 0, 20);
  wide.updateViewport({1000, 300});
  // 1000 / 300 is rounded up to 4, giving columns of 250, none wider than the maximum.
  EXPECT_EQ(wide.crossAxisCount(), 4);
}

TEST(ScrollItemManagerTest, TargetOffsets) {
  ScrollItemManager m = listOf(20);
  EXPECT_DOUBLE_EQ(m.computeTargetOffset(5, 0), 400);  // 500 - (300 - 100) / 2
  EXPECT_DOUBLE_EQ(m.computeTargetOffset(0, 0), 0);
  // Centring would give 1800, but the content of 2000 ends at offset 1700.
  EXPECT_DOUBLE_EQ(m.computeTargetOffset(19, 0), 1700);

  ScrollConfig ensure;
  ensure.defaultBehavior = TovikScrollBehavior::ensureVisible;
  ScrollItemManager e = listOf(20, 0, ensure);
  // Item 1 is already in view, so nothing moves. Item 4 ends at 500 and needs 500 - 300 = 200;
  // from 600, item 2 lies above the view and its start at 200 is used.
  EXPECT_DOUBLE_EQ(e.computeTargetOffset(1, 0), 0);
  EXPECT_DOUBLE_EQ(e.computeTargetOffset(4, 0), 200);
  EXPECT_DOUBLE_EQ(e.computeTargetOffset(2, 600), 200);
  e.focusedIndex = 0;
  e.reportMeasuredSize(2, {200, 500});
  EXPECT_DOUBLE_EQ(e.computeTargetOffset(2, 0), 400);  // taller than the view: its end meets the edge

  // Item 6 spans 600 to 700: its start aligned gives 600, its end aligned gives 700 - 300 = 400.
  EXPECT_DOUBLE_EQ(m.computeEdgeAlignedOffset(6, true, 0), 600);
  EXPECT_DOUBLE_EQ(m.computeEdgeAlignedOffset(6, false, 0), 400);
  EXPECT_DOUBLE_EQ(m.computeEdgeAlignedOffset(2, false, 0), 0);
  EXPECT_DOUBLE_EQ(m.computeOffsetToCenterPointInItem(5, 50), 400);

  ScrollConfig free;
  free.clampEdges = false;
  // Without edge clamping the centring result 0 - (300 - 100) / 2 stays negative.
  EXPECT_DOUBLE_EQ(listOf(20, 0, free).computeTargetOffset(0, 0), -100);
}

TEST(ScrollItemManagerTest, Paging) {
  ScrollItemManager m = listOf(20, 0);
  EXPECT_EQ(m.linesPerPage(), 3);
  EXPECT_EQ(m.pageForward(), 3);
  m.focusedIndex = 19;
  EXPECT_EQ(m.pageForward(), 19);
  // Paging stops at the last item going forward, and goes back three lines from 19 to 16.
  EXPECT_EQ(m.pageBackward(), 16);
}

TEST(ScrollItemManagerTest, PointerPicksTheNearestLineAndColumn) {
  ScrollItemManager m = listOf(20);
  EXPECT_EQ(m.nearestIndexAtCursor(0, 10, 0), 0);
  EXPECT_EQ(m.nearestIndexAtCursor(0, 100, 0), 0);  // between two centres: the earlier line
  EXPECT_EQ(m.nearestIndexAtCursor(0, 101, 0), 1);
  // Scroll offset 250 plus pointer 10 is content position 260, nearest the centre of item 2 at
  // 250.
  EXPECT_EQ(m.nearestIndexAtCursor(250, 10, 0), 2);
  EXPECT_EQ(m.nearestIndexAtCursor(0, 99999, 0), 19);
  ScrollConfig grid;
  grid.gridDelegate = FixedCountDelegate{4};
  EXPECT_EQ(listOf(20, 0, grid).nearestIndexAtCursor(0, 160, 120), 6);
}

TEST(ScrollItemManagerTest, CorrectionsComeFromLinesBeforeTheFocusedOne) {
  ScrollItemManager m = listOf(20, 5);
  // Item 2 grew by 40 above the focused item 5, so the offset must shift by 40 to keep item 5 in
  // place. Changes at or after the focus, or past the last item, need no shift.
  EXPECT_DOUBLE_EQ(m.reportMeasuredSize(2, {200, 140}), 40);
  EXPECT_DOUBLE_EQ(m.reportMeasuredSize(5, {200, 10}), 0);
  EXPECT_DOUBLE_EQ(m.reportMeasuredSize(8, {200, 10}), 0);
  EXPECT_DOUBLE_EQ(m.reportMeasuredSize(99, {200, 10}), 0);
  // Small changes come back as they are: the view adds them up.
  EXPECT_NEAR(m.reportMeasuredSize(1, {200, 100.3}), 0.3, 1e-9);
  // Items 5 and 8 still count in the total although they gave no correction; index 99 adds
  // nothing.
  EXPECT_DOUBLE_EQ(m.totalContentSize(), 2000 + 40 + 0.3 - 90 - 90);
}

TEST(ScrollItemManagerTest, CachedLineStartsEqualTheSums) {
  ScrollConfig config;
  config.spacing = 4.5;
  config.padding = {0, 12, 0, 8};
  config.gridDelegate = FixedCountDelegate{3};
  ScrollItemManager m(config, 0, 1000);
  m.updateViewport({300, 400});
  // All sizes and spacings here are multiples of 0.25, which doubles hold exactly, so the sums can
  // be compared with EXPECT_EQ.
  for (int i = 0; i < 600; i += 7) m.reportMeasuredSize(i, {100, 20.0 + (i % 13) * 3.25});
  m.reportMeasuredSize(30, {100, 7.5});
  for (int i = 0; i < 1000; i += 11) EXPECT_EQ(m.lineStart(i), item_manager_test::summedLineStart(m, i)) << i;
  double total = config.padding.top + config.padding.bottom;
  // Spacing lies between lines only, so the first line adds none.
  for (int line = 0; line < m.lineCount(); ++line) total += m.lineMainSize(line) + (line ? config.spacing : 0);
  EXPECT_EQ(m.totalContentSize(), total);
  // Halving the item count must leave the starts of the remaining lines correct.
  m.update(500, 0);
  for (int i = 0; i < 500; i += 13) EXPECT_EQ(m.lineStart(i), item_manager_test::summedLineStart(m, i)) << i;
}

}  // namespace tovik::scroll
