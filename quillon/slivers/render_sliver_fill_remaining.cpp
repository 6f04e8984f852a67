/*
 * Sizes one box child against the viewport. One layout gives the child an exact length, what
 * earlier slivers leave or more for its content or an overscroll, and shifts it by the scroll
 * offset; the other takes the child's own length and holds it at the leading edge. Both lay the
 * child out before reporting geometry and place it last.
 */
#include "quillon/slivers/render_sliver_fill_remaining.h"

#include <algorithm>

namespace quillon {
namespace {

double extentOf(Axis axis, const RenderBox& box) { return axis == Axis::vertical ? box.size().height : box.size().width; }

}  // namespace

void RenderSliverFillRemaining::setHasScrollBody(bool value) {
  if (value == hasScrollBody_) return;
  hasScrollBody_ = value;
  markNeedsLayout();
}

void RenderSliverFillRemaining::setFillOverscroll(bool value) {
  if (value == fillOverscroll_) return;
  fillOverscroll_ = value;
  markNeedsLayout();
}

void RenderSliverFillRemaining::performLayout() {
  const SliverConstraints& c = constraints();
  const Axis axis = c.axis();
  // With a viewport of 600 and 450 taken by earlier slivers this gives 150; once they take 600 or
  // more it is 0, not negative.
  double extent = std::max(0.0, c.viewportMainAxisExtent - c.precedingScrollExtent);
  // A scroll body takes exactly the rest; other content may need more.
  if (!hasScrollBody_ && child()) {
    const double intrinsic = axis == Axis::vertical ? child()->getMaxIntrinsicHeight(c.crossAxisExtent)
                                                    : child()->getMaxIntrinsicWidth(c.crossAxisExtent);
    extent = std::max(extent, intrinsic);
  }
  // The scrollable extent stays; only the box grows with an overscroll.
  double boxExtent = extent;
  // Remaining paint plus scroll offset is the length that ends at the visible edge: with an extent
  // of 150 and 200 visible at offset 0, the box grows to 200.
  if (fillOverscroll_ && !hasScrollBody_) boxExtent = std::max(extent, c.remainingPaintExtent + c.scrollOffset);
  if (child()) child()->layout(c.asBoxConstraints(boxExtent, boxExtent), ParentUsesSize::yes);
  const double painted = calculatePaintOffset(0, boxExtent);
  SliverGeometry g;
  g.scrollExtent = extent;
  g.paintExtent = painted;
  // Measured from the unstretched extent, so an overscroll stretch does not push later slivers
  // away.
  g.layoutExtent = std::min(calculatePaintOffset(0, extent), painted);
  g.maxPaintExtent = boxExtent;
  g.hitTestExtent = painted;
  g.cacheExtent = calculateCacheOffset(0, boxExtent);
  g.visible = painted > 0;
  g.hasVisualOverflow = boxExtent > c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
  if (child()) setPaintOffset(*child(), alongAxis(axis, -c.scrollOffset, 0));
}

void RenderSliverPinnedBox::performLayout() {
  const SliverConstraints& c = constraints();
  if (!child()) {
    setGeometry({});
    return;
  }
  child()->layout(c.asBoxConstraints(), ParentUsesSize::yes);
  const double extent = extentOf(c.axis(), *child());
  SliverGeometry g;
  g.scrollExtent = extent;
  g.paintExtent = std::min(extent, c.remainingPaintExtent);
  // A box of 50 scrolled by 20 still paints 50 but takes up 30 of layout, so the next sliver
  // slides under it.
  g.layoutExtent = std::clamp(extent - c.scrollOffset, 0.0, g.paintExtent);
  g.maxPaintExtent = extent;
  g.hitTestExtent = g.paintExtent;
  g.cacheExtent = std::min(extent, c.remainingCacheExtent);
  g.visible = g.paintExtent > 0;
  g.hasVisualOverflow = true;
  setGeometry(g);
  setPaintOffset(*child(), {});
}

}  // namespace quillon
