/*
 * Lays out a lazy grid of equally sized tiles. A delegate turns the viewport's constraints into a
 * SliverGridLayout, whose arithmetic maps scroll offsets to tile indices and indices back to
 * places. The render object uses it to find the tiles that touch the cache region, creates the
 * ones it lacks, places them and reports the resulting extents. No tile has to be measured to find
 * where another one lies.
 */
#include "quillon/scrolling/sliver_grid.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// Shares the width left after the gaps. For 3 tiles in 320 with gaps of 10, 300 is left, so a tile
// is 100 wide; an aspect ratio of 2 makes it 50 long, and the strides are 60 along the axis and
// 110 across.
SliverGridLayout regularLayout(int count, double crossAxisExtent, double mainSpacing, double crossSpacing,
                               double aspectRatio, std::optional<double> mainAxisExtent) {
  // At least one tile per line, since the count is a divisor here and in the index arithmetic of
  // the layout.
  count = std::max(1, count);
  const double usable = std::max(0.0, crossAxisExtent - crossSpacing * (count - 1));
  const double childCross = usable / count;
  // A fixed main extent wins over the ratio; a ratio of zero or less gives square tiles.
  const double childMain = mainAxisExtent ? *mainAxisExtent : aspectRatio > 0 ? childCross / aspectRatio : childCross;
  return {count, childMain + mainSpacing, childCross + crossSpacing, childMain, childCross};
}

}  // namespace

int SliverGridLayout::minChildIndexForScrollOffset(double scrollOffset) const {
  if (mainAxisStride <= 0) return 0;
  return crossAxisCount * int(std::floor(scrollOffset / mainAxisStride));
}

// The last tile of the last line that starts before the offset: with 3 across and a stride of 60,
// 130 gives 8. A line starting exactly at the offset is left out, so 120 gives 5. Offset 0 still
// gives index 0.
int SliverGridLayout::maxChildIndexForScrollOffset(double scrollOffset) const {
  if (mainAxisStride <= 0) return 0;
  const int lines = int(std::ceil(scrollOffset / mainAxisStride));
  return std::max(0, crossAxisCount * lines - 1);
}

SliverGridGeometry SliverGridLayout::geometryForChildIndex(int index) const {
  return {(index / crossAxisCount) * mainAxisStride, (index % crossAxisCount) * crossAxisStride, childMainAxisExtent,
          childCrossAxisExtent};
}

// The last line has no spacing after it: 7 tiles, 3 across, with a stride of 60 and tiles 50 long
// take 3 lines and 170, not 180.
double SliverGridLayout::computeMaxScrollOffset(int childCount) const {
  if (childCount <= 0) return 0;
  const int lines = (childCount - 1) / crossAxisCount + 1;
  const double spacing = mainAxisStride - childMainAxisExtent;
  return mainAxisStride * lines - spacing;
}

SliverGridLayout SliverGridDelegateWithFixedCrossAxisCount::getLayout(const SliverConstraints& c) const {
  return regularLayout(crossAxisCount, c.crossAxisExtent, mainAxisSpacing, crossAxisSpacing, childAspectRatio,
                       mainAxisExtent);
}

SliverGridLayout SliverGridDelegateWithMaxCrossAxisExtent::getLayout(const SliverConstraints& c) const {
  const double perTile = maxCrossAxisExtent + crossAxisSpacing;
  // Rounds up so that tiles get narrower than the maximum, not wider: 350 across with a maximum of
  // 100 and gaps of 10 gives 4 tiles of 80. An unbounded maximum gives a single tile per line.
  const int count = perTile > 0 && std::isfinite(perTile) ? int(std::ceil(c.crossAxisExtent / perTile)) : 1;
  return regularLayout(count, c.crossAxisExtent, mainAxisSpacing, crossAxisSpacing, childAspectRatio, mainAxisExtent);
}

void RenderSliverGrid::setDelegate(std::shared_ptr<const SliverGridDelegate> delegate) {
  // Compares pointers, so a new delegate with equal values still causes a layout.
  if (delegate == delegate_) return;
  delegate_ = std::move(delegate);
  markNeedsLayout();
}

void RenderSliverGrid::performLayout() {
  const SliverConstraints& c = constraints();
  const std::optional<int> count = managedChildCount();
  if (!delegate_ || (count && *count <= 0)) {
    dropAllChildren();
    setGeometry({});
    return;
  }
  const SliverGridLayout layout = delegate_->getLayout(c);
  const double cacheStart = c.scrollOffset + c.cacheOrigin;
  const double cacheEnd = cacheStart + c.remainingCacheExtent;
  int first = layout.minChildIndexForScrollOffset(cacheStart);
  int last = layout.maxChildIndexForScrollOffset(cacheEnd);
  if (count) {
    last = std::min(last, *count - 1);
    // When the cache region lies past the end, as after the list shrank, first moves back to the
    // start of the last line. With 7 tiles, 3 across, a first of 12 becomes 6; otherwise the range
    // would be empty and the grid would report no extent.
    first = std::min(first, last - last % layout.crossAxisCount);
  }
  collectGarbage(first, last);
  bool reachedEnd = count && last == *count - 1;
  for (int i = first; i <= last; ++i) {
    RenderBox* child = childAtIndex(i);
    if (!child) child = createChild(i);
    // The builder has no view for this index, so the grid ends with the tile before it.
    if (!child) {
      reachedEnd = true;
      last = i - 1;
      break;
    }
    const SliverGridGeometry g = layout.geometryForChildIndex(i);
    const BoxConstraints tile = c.axis() == Axis::vertical
                                    ? BoxConstraints::tight({g.crossAxisExtent, g.mainAxisExtent})
                                    : BoxConstraints::tight({g.mainAxisExtent, g.crossAxisExtent});
    child->layout(tile, ParentUsesSize::yes);
    dataOf(*child).layoutOffset = g.scrollOffset;
    dataOf(*child).crossAxisOffset = g.crossAxisOffset;
    positionChild(*child);
  }
  if (last < first) {
    dropAllChildren();
    setGeometry({});
    return;
  }
  const double leading = layout.geometryForChildIndex(first).scrollOffset;
  const double trailing = layout.geometryForChildIndex(last).scrollOffset + layout.childMainAxisExtent;
  // Without a count the extent is infinite until the end has been found, so that scrolling can go
  // on; then it is the end of the last tile.
  const double maxExtent = count ? layout.computeMaxScrollOffset(*count) : reachedEnd ? trailing : kInfinity;
  const double painted = calculatePaintOffset(leading, trailing);
  SliverGeometry g;
  g.scrollExtent = maxExtent;
  g.paintExtent = painted;
  g.layoutExtent = painted;
  g.maxPaintExtent = maxExtent;
  g.hitTestExtent = painted;
  g.cacheExtent = calculateCacheOffset(leading, trailing);
  g.visible = painted > 0;
  g.hasVisualOverflow = trailing > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
}

}  // namespace quillon
