/*
 * Lays out one box child whose permitted length falls from the largest to the smallest extent as
 * the view scrolls. Each layout derives an effective scroll offset, which for a floating header
 * can lag behind the real one, turns it into a shrink, runs the callback, and then lays out the
 * child that is set by then. The effective offset is kept between layouts, so a floating header's
 * result depends on the scroll history.
 */
#include "quillon/slivers/render_sliver_persistent_header.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

double nonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

}  // namespace

std::pair<double, double> RenderSliverPersistentHeader::sanitizeExtents(double minExtent, double maxExtent) {
  // The largest extent wins over a bigger smallest one: 80 and 60 become 60 and 60. Infinite
  // values count as zero too.
  const double maxE = nonNegative(maxExtent);
  return {std::min(nonNegative(minExtent), maxE), maxE};
}

RenderSliverPersistentHeader::RenderSliverPersistentHeader(double minExtent, double maxExtent,
                                                           PersistentHeaderMode mode, bool floating)
    : mode_(mode), floating_(floating) {
  std::tie(minExtent_, maxExtent_) = sanitizeExtents(minExtent, maxExtent);
}

RenderSliverPersistentHeader::~RenderSliverPersistentHeader() = default;

void RenderSliverPersistentHeader::setExtents(double minExtent, double maxExtent) {
  const auto [minE, maxE] = sanitizeExtents(minExtent, maxExtent);
  if (minE == minExtent_ && maxE == maxExtent_) return;
  minExtent_ = minE;
  maxExtent_ = maxE;
  markNeedsLayout();
}

void RenderSliverPersistentHeader::setMode(PersistentHeaderMode mode, bool floating) {
  if (mode == mode_ && floating == floating_) return;
  mode_ = mode;
  floating_ = floating;
  markNeedsLayout();
}

std::unique_ptr<RenderBox> RenderSliverPersistentHeader::setChild(std::unique_ptr<RenderBox> child) {
  auto old = std::move(child_);
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  markNeedsLayout();
  return old;
}

void RenderSliverPersistentHeader::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

// A floating header follows the direction of the scroll: scrolling back towards it brings it
// into view at once, however far the content is scrolled.
double RenderSliverPersistentHeader::effectiveScrollOffset(const SliverConstraints& c) {
  if (!floating_) return c.scrollOffset;
  // With a largest extent of 100, going from 500 back to 480 first caps the effective offset at
  // 100, then takes off 20, so 20 of the header show at once. While part of it shows, scrolling on
  // adds the distance again; otherwise the real offset is followed.
  if (lastScrollOffset_ && (c.scrollOffset < *lastScrollOffset_ || effective_ < maxExtent_)) {
    const double delta = *lastScrollOffset_ - c.scrollOffset;
    if (delta > 0 && effective_ > maxExtent_) effective_ = maxExtent_;
    effective_ = std::clamp(effective_ - delta, 0.0, c.scrollOffset);
  } else {
    effective_ = c.scrollOffset;
  }
  lastScrollOffset_ = c.scrollOffset;
  return effective_;
}

void RenderSliverPersistentHeader::performLayout() {
  const SliverConstraints& c = constraints();
  const double effective = effectiveScrollOffset(c);
  shrink_ = std::min(effective, maxExtent_);
  const PersistentHeaderShrink state{shrink_, c.overlap > 0 || c.scrollOffset > 0};
  // Comes before the child is read below, so a child set by the callback is laid out in the same
  // pass.
  if (callback_) invokeLayoutCallback([&] { callback_(state); });
  // An upper bound for the child: with extents of 56 and 200 it is 100 at a shrink of 100, and 56
  // at a shrink of 180.
  const double wanted = std::max(minExtent_, maxExtent_ - shrink_);
  double childExtent = 0;
  if (child_) {
    child_->layout(c.asBoxConstraints(0, wanted), ParentUsesSize::yes);
    childExtent = c.axis() == Axis::vertical ? child_->size().height : child_->size().width;
  }
  SliverGeometry g;
  g.scrollExtent = maxExtent_;
  g.maxPaintExtent = maxExtent_;
  g.hasVisualOverflow = true;
  // Based on the real offset, so a floating header that reappears far down paints over the content
  // without pushing it.
  const double layoutExtent = std::clamp(maxExtent_ - c.scrollOffset, 0.0, c.remainingPaintExtent);
  if (mode_ == PersistentHeaderMode::pinned) {
    g.paintExtent = std::min(childExtent, c.remainingPaintExtent);
  } else {
    // With a largest extent of 200 and an effective offset of 170, 30 are painted even if the
    // child is 56 long.
    g.paintExtent = std::clamp(maxExtent_ - effective, 0.0, c.remainingPaintExtent);
  }
  g.layoutExtent = std::min(layoutExtent, g.paintExtent);
  g.hitTestExtent = g.paintExtent;
  g.cacheExtent = std::min(g.paintExtent, c.remainingCacheExtent);
  g.visible = g.paintExtent > 0;
  setGeometry(g);
  // A header shown only in part shows its trailing end.
  if (child_) setPaintOffset(*child_, alongAxis(c.axis(), std::min(0.0, g.paintExtent - childExtent), 0));
}

void RenderSliverPersistentHeader::paint(PaintingContext& context, Offset offset) {
  if (child_ && geometry().visible) context.paintChild(*child_, offset + paintOffsetOf(*child_));
}

bool RenderSliverPersistentHeader::hitTestChildren(HitTestResult& result, double main, double cross) {
  if (!child_) return false;
  const Offset o = paintOffsetOf(*child_);
  const Offset local = alongAxis(constraints().axis(), main, cross) - o;
  return result.withTransform(Matrix4::translation(o.dx, o.dy), [&] { return child_->hitTest(result, local); });
}

}  // namespace quillon
