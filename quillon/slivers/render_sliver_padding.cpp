/*
 * Surrounds one sliver child with empty space that scrolls along with it. Layout turns the four
 * sides into before, after and cross amounts for the current axis, gives the child constraints
 * reduced by the leading part, and adds the visible padding to the child's geometry. Painting and
 * hit testing then use the paint offset and geometry stored by that layout. Changes of child go
 * through one setter, which detaches the old child, attaches the new one and requests layout.
 */
#include "quillon/slivers/render_sliver_padding.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// An infinite side also becomes 0, which keeps infinity out of the padding sums.
double side(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

}  // namespace

RenderSliverPadding::~RenderSliverPadding() = default;

EdgeInsets RenderSliverPadding::sanitize(EdgeInsets p) { return {side(p.left), side(p.top), side(p.right), side(p.bottom)}; }

void RenderSliverPadding::setPadding(EdgeInsets padding) {
  // Sanitized before comparing: a not-a-number side would differ even from itself and force a
  // layout at every call.
  padding = sanitize(padding);
  if (padding == padding_) return;
  padding_ = padding;
  markNeedsLayout();
}

EdgeInsets RenderSliverPadding::resolvedPadding(const SliverConstraints&) const { return padding_; }

std::unique_ptr<RenderSliver> RenderSliverPadding::setChild(std::unique_ptr<RenderSliver> child) {
  auto old = std::move(child_);
  // The local pointer keeps the old child alive while it is detached, and the caller then receives
  // it.
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  markNeedsLayout();
  return old;
}

void RenderSliverPadding::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderSliverPadding::performLayout() {
  const SliverConstraints& c = constraints();
  // Sanitized again because an override may return sides that never went through the setter.
  resolved_ = sanitize(resolvedPadding(c));
  const bool vertical = c.axis() == Axis::vertical;
  const double before = vertical ? resolved_.top : resolved_.left;
  const double after = vertical ? resolved_.bottom : resolved_.right;
  const double crossBefore = vertical ? resolved_.left : resolved_.top;
  const double cross = vertical ? resolved_.horizontal() : resolved_.vertical();
  const double mainPadding = before + after;
  // Without a child the padding alone takes up space: 10 before and 20 after give a scroll extent
  // of 30.
  if (!child_) {
    const double painted = calculatePaintOffset(0, mainPadding);
    SliverGeometry g;
    g.scrollExtent = mainPadding;
    g.paintExtent = std::min(painted, c.remainingPaintExtent);
    g.layoutExtent = g.paintExtent;
    g.maxPaintExtent = mainPadding;
    g.hitTestExtent = g.paintExtent;
    g.cacheExtent = calculateCacheOffset(0, mainPadding);
    g.visible = g.paintExtent > 0;
    setGeometry(g);
    return;
  }
  const double beforePaint = calculatePaintOffset(0, before);
  SliverConstraints inner = c;
  // At 30 scrolled with 10 before, the child is scrolled by 20; at 5 it is still at 0 and part of
  // the leading space shows.
  inner.scrollOffset = std::max(0.0, c.scrollOffset - before);
  inner.cacheOrigin = std::min(0.0, c.cacheOrigin + before);
  inner.overlap = std::max(0.0, c.overlap - beforePaint);
  inner.remainingPaintExtent = std::max(0.0, c.remainingPaintExtent - beforePaint);
  inner.remainingCacheExtent = std::max(0.0, c.remainingCacheExtent - calculateCacheOffset(0, before));
  inner.crossAxisExtent = std::max(0.0, c.crossAxisExtent - cross);
  inner.precedingScrollExtent = c.precedingScrollExtent + before;
  child_->layout(inner, ParentUsesSize::yes);
  const SliverGeometry& cg = child_->geometry();
  if (cg.scrollOffsetCorrection != 0) {
    SliverGeometry g;
    g.scrollOffsetCorrection = cg.scrollOffsetCorrection;
    setGeometry(g);
    return;
  }
  // The trailing space starts after the child's scroll extent: with 10 before, a child of 100 and
  // 20 after, it covers 110 to 130.
  const double afterPaint = calculatePaintOffset(before + cg.scrollExtent, mainPadding + cg.scrollExtent);
  const double paddingPaint = beforePaint + afterPaint;
  const double paddingCache =
      calculateCacheOffset(0, before) + calculateCacheOffset(before + cg.scrollExtent, mainPadding + cg.scrollExtent);
  SliverGeometry g;
  g.paintOrigin = cg.paintOrigin;
  g.scrollExtent = mainPadding + cg.scrollExtent;
  // Trailing space counts from the child's layout end, not its painted end: a child painting 50
  // with a layout of 30 and 10 of space after gives 50, not 60.
  g.paintExtent = std::min(beforePaint + std::max(cg.paintExtent, cg.layoutExtent + afterPaint), c.remainingPaintExtent);
  g.layoutExtent = std::min(paddingPaint + cg.layoutExtent, g.paintExtent);
  g.cacheExtent = std::min(paddingCache + cg.cacheExtent, c.remainingCacheExtent);
  g.maxPaintExtent = mainPadding + cg.maxPaintExtent;
  g.hitTestExtent = std::max(paddingPaint + cg.paintExtent, beforePaint + cg.hitTestExtent);
  g.visible = g.paintExtent > 0;
  g.hasVisualOverflow = cg.hasVisualOverflow;
  setGeometry(g);
  setPaintOffset(*child_, vertical ? Offset{crossBefore, beforePaint} : Offset{beforePaint, crossBefore});
}

void RenderSliverPadding::paint(PaintingContext& context, Offset offset) {
  if (child_ && child_->geometry().visible) context.paintChild(*child_, offset + paintOffsetOf(*child_));
}

bool RenderSliverPadding::hitTestChildren(HitTestResult& result, double main, double cross) {
  if (!child_ || !child_->geometry().visible) return false;
  const Offset o = paintOffsetOf(*child_);
  const bool vertical = constraints().axis() == Axis::vertical;
  const double mainShift = vertical ? o.dy : o.dx;
  const double crossShift = vertical ? o.dx : o.dy;
  return result.withTransform(Matrix4::translation(o.dx, o.dy),
                              [&] { return child_->hitTest(result, main - mainShift, cross - crossShift); });
}

void RenderSliverPadding::acceptChild(std::unique_ptr<RenderObject>& child, int) {
  auto* sliver = dynamic_cast<RenderSliver*>(child.get());
  if (!sliver) return;
  // Given up after the cast has succeeded; other objects stay with the caller. A child replaced
  // here is destroyed, as the setter's result is not kept.
  child.release();
  setChild(std::unique_ptr<RenderSliver>(sliver));
}

std::unique_ptr<RenderObject> RenderSliverPadding::releaseChild(RenderObject& child) {
  if (child_.get() != &child) return nullptr;
  return setChild(nullptr);
}

}  // namespace quillon
