/*
 * Lays a child out under constraints that differ from the box's own, then places it by alignment,
 * so the child can be larger than the box. One render object swaps single bounds and fills the
 * space it is given; the other drops the constraints on one or both axes and follows the child's
 * size. In both, the child must be laid out first, as the box size and the child offset are
 * computed from its size. The views copy their fields into the render objects through setters that
 * ignore equal values.
 */
#include "quillon/layout/overflow_box.h"

#include <cmath>

namespace quillon {

RenderConstrainedOverflowBox::RenderConstrainedOverflowBox(Bounds bounds, Alignment alignment,
                                                           std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), bounds_(bounds), alignment_(alignment) {}

void RenderConstrainedOverflowBox::setBounds(const Bounds& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  markNeedsLayout();
}

void RenderConstrainedOverflowBox::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  markNeedsLayout();
}

BoxConstraints RenderConstrainedOverflowBox::childConstraints(const BoxConstraints& c) const {
  // Bounds are chosen one by one: with an incoming width of 0 to 100 and only maxWidth set to 300,
  // the child gets 0 to 300 and the incoming height range.
  return {bounds_.minWidth.value_or(c.minWidth), bounds_.maxWidth.value_or(c.maxWidth),
          bounds_.minHeight.value_or(c.minHeight), bounds_.maxHeight.value_or(c.maxHeight)};
}

void RenderConstrainedOverflowBox::performLayout() {
  const BoxConstraints& c = constraints();
  if (!child()) {
    setSize(c.biggest());
    return;
  }
  child()->layout(childConstraints(c), ParentUsesSize::yes);
  const Size inner = child()->size();
  // A finite maximum is taken in full whatever the child's size; only an infinite one falls back
  // to the child's extent, held within the incoming range.
  setSize({std::isfinite(c.maxWidth) ? c.maxWidth : c.constrainWidth(inner.width),
           std::isfinite(c.maxHeight) ? c.maxHeight : c.constrainHeight(inner.height)});
  // The offset turns negative when the child is larger: a 300 wide child centered in a 100 wide
  // box starts at -100.
  setChildOffset(*child(), alignment_.inscribeOffset(size(), inner));
}

std::unique_ptr<RenderObject> OverflowBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderConstrainedOverflowBox>(bounds, alignment);
}

void OverflowBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderConstrainedOverflowBox&>(r);
  box.setBounds(bounds);
  box.setAlignment(alignment);
}

RenderUnconstrainedBox::RenderUnconstrainedBox(Alignment alignment, std::optional<Axis> constrainedAxis,
                                               Clip clip, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)),
      alignment_(alignment),
      constrainedAxis_(constrainedAxis),
      clip_(clip) {}

void RenderUnconstrainedBox::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  markNeedsLayout();
}

void RenderUnconstrainedBox::setConstrainedAxis(std::optional<Axis> axis) {
  if (axis == constrainedAxis_) return;
  constrainedAxis_ = axis;
  markNeedsLayout();
}

void RenderUnconstrainedBox::setClip(Clip clip) {
  if (clip == clip_) return;
  clip_ = clip;
  // Layout doesn't read the clip, so a repaint is enough and overflow_ stays valid.
  markNeedsPaint();
}

void RenderUnconstrainedBox::performLayout() {
  const BoxConstraints& c = constraints();
  // Cleared first, so that the early return for a missing child doesn't keep the result of an
  // earlier layout.
  overflow_ = false;
  if (!child()) {
    setSize(c.smallest());
    return;
  }
  BoxConstraints inner;
  // The named axis keeps its incoming constraints and the other is left free; with no axis set,
  // both are free.
  if (constrainedAxis_ == Axis::horizontal) inner = c.widthConstraints();
  if (constrainedAxis_ == Axis::vertical) inner = c.heightConstraints();
  child()->layout(inner, ParentUsesSize::yes);
  setSize(c.constrain(child()->size()));
  setChildOffset(*child(), alignment_.inscribeOffset(size(), child()->size()));
  // The test uses the placed rectangle, in the box's own coordinates, because alignment decides
  // which edge is crossed: a 300 wide child in a 100 wide box crosses the right edge when aligned
  // left, and both edges when centered.
  const Rect childRect = Rect::fromOffsetSize(childOffset(*child()), child()->size());
  overflow_ = childRect.left < 0 || childRect.top < 0 || childRect.right > size().width ||
              childRect.bottom > size().height;
}

void RenderUnconstrainedBox::paint(PaintingContext& context, Offset offset) {
  // The clip layer is pushed only if the last layout found an overflow, so a child that fits is
  // painted directly.
  if (overflow_ && clip_ != Clip::none) {
    context.pushClipRect(paintBounds().shift(offset), [&] { RenderProxyBox::paint(context, offset); });
    return;
  }
  RenderProxyBox::paint(context, offset);
}

std::unique_ptr<RenderObject> UnconstrainedBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderUnconstrainedBox>(alignment, constrainedAxis, clip);
}

void UnconstrainedBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderUnconstrainedBox&>(r);
  box.setAlignment(alignment);
  box.setConstrainedAxis(constrainedAxis);
  box.setClip(clip);
}

}  // namespace quillon
