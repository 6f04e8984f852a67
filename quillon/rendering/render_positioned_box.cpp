/*
 * Layout settles each axis on its own: the box either wraps the child, scaled by a factor, or
 * takes all the room the constraints give. The child is laid out first, because both the box's
 * size and the child's offset are worked out from the child's size. Setters ask for a new layout
 * only when a value really changes.
 */
#include "quillon/rendering/render_positioned_box.h"

namespace quillon {

RenderPositionedBox::RenderPositionedBox(Alignment alignment, std::optional<double> widthFactor,
                                         std::optional<double> heightFactor, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), alignment_(alignment), widthFactor_(widthFactor), heightFactor_(heightFactor) {}

void RenderPositionedBox::setAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  markNeedsLayout();
}
void RenderPositionedBox::setWidthFactor(std::optional<double> f) {
  if (f == widthFactor_) return;
  widthFactor_ = f;
  markNeedsLayout();
}
void RenderPositionedBox::setHeightFactor(std::optional<double> f) {
  if (f == heightFactor_) return;
  heightFactor_ = f;
  markNeedsLayout();
}

void RenderPositionedBox::performLayout() {
  const BoxConstraints& c = constraints();
  // An unbounded axis shrinks even without a factor, since there is no finite extent to fill.
  const bool shrinkWidth = widthFactor_ || !c.hasBoundedWidth();
  const bool shrinkHeight = heightFactor_ || !c.hasBoundedHeight();
  if (!child()) {
    // Infinity is cut to the maximum by constrain, which is how an axis fills.
    setSize(c.constrain({shrinkWidth ? 0 : kInfinity, shrinkHeight ? 0 : kInfinity}));
    return;
  }
  // Loosened constraints let the child be smaller than the box, leaving room to align it in.
  child()->layout(c.loosen(), ParentUsesSize::yes);
  const Size cs = child()->size();
  // With a maximum width of 100 and a child 40 wide, a factor of 1.5 gives 60, a factor of 3 gives
  // 120 cut to 100, and no factor gives 100.
  setSize(c.constrain({shrinkWidth ? cs.width * widthFactor_.value_or(1) : kInfinity,
                       shrinkHeight ? cs.height * heightFactor_.value_or(1) : kInfinity}));
  setChildOffset(*child(), alignment_.inscribeOffset(size(), cs));
}

double RenderPositionedBox::computeMinIntrinsicWidth(double h) const {
  // An absent factor counts as 1 and leaves the base class's answer as it is.
  return RenderProxyBox::computeMinIntrinsicWidth(h) * widthFactor_.value_or(1);
}
double RenderPositionedBox::computeMaxIntrinsicWidth(double h) const {
  return RenderProxyBox::computeMaxIntrinsicWidth(h) * widthFactor_.value_or(1);
}
double RenderPositionedBox::computeMinIntrinsicHeight(double w) const {
  return RenderProxyBox::computeMinIntrinsicHeight(w) * heightFactor_.value_or(1);
}
double RenderPositionedBox::computeMaxIntrinsicHeight(double w) const {
  return RenderProxyBox::computeMaxIntrinsicHeight(w) * heightFactor_.value_or(1);
}

}  // namespace quillon
