/*
 * Lays out a single child under constraints that differ from the incoming ones. One box combines a
 * fixed set of extra constraints with its parent's; the other turns fractions of the available
 * maximum into tight constraints and aligns the child in the result. Setters that receive an equal
 * value return without asking for layout.
 */
#include "quillon/rendering/render_constrained_box.h"

#include <algorithm>

namespace quillon {

RenderConstrainedBox::RenderConstrainedBox(BoxConstraints additional, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), additional_(additional) {}

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints& c) {
  if (c == additional_) return;
  additional_ = c;
  markNeedsLayout();
}

void RenderConstrainedBox::performLayout() {
  // The parent's limits win: an extra tight width of 50 under a parent's tight width of 100 gives
  // 100.
  const BoxConstraints enforced = additional_.enforce(constraints());
  if (child()) {
    child()->layout(enforced, ParentUsesSize::yes);
    setSize(child()->size());
  } else {
    setSize(enforced.constrain({}));
  }
}

double RenderConstrainedBox::computeMinIntrinsicWidth(double h) const {
  // A finite tight width is the answer whatever the child wants, so the child is not measured. The
  // bounded test is needed because a range with both ends infinite also counts as tight.
  if (additional_.hasBoundedWidth() && additional_.hasTightWidth()) return additional_.minWidth;
  return additional_.constrainWidth(RenderProxyBox::computeMinIntrinsicWidth(h));
}
double RenderConstrainedBox::computeMaxIntrinsicWidth(double h) const {
  if (additional_.hasBoundedWidth() && additional_.hasTightWidth()) return additional_.minWidth;
  return additional_.constrainWidth(RenderProxyBox::computeMaxIntrinsicWidth(h));
}
double RenderConstrainedBox::computeMinIntrinsicHeight(double w) const {
  if (additional_.hasBoundedHeight() && additional_.hasTightHeight()) return additional_.minHeight;
  return additional_.constrainHeight(RenderProxyBox::computeMinIntrinsicHeight(w));
}
double RenderConstrainedBox::computeMaxIntrinsicHeight(double w) const {
  if (additional_.hasBoundedHeight() && additional_.hasTightHeight()) return additional_.minHeight;
  return additional_.constrainHeight(RenderProxyBox::computeMaxIntrinsicHeight(w));
}

RenderFractionallySizedBox::RenderFractionallySizedBox(std::optional<double> widthFactor,
                                                       std::optional<double> heightFactor, Alignment alignment,
                                                       std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), widthFactor_(widthFactor), heightFactor_(heightFactor), alignment_(alignment) {}

void RenderFractionallySizedBox::performLayout() {
  const BoxConstraints& c = constraints();
  BoxConstraints inner = c;
  // With a maximum of 400, a factor of 0.5 makes the child exactly 200 wide, even if the parent's
  // minimum is larger. Without a finite maximum there is nothing to take a fraction of, so the
  // factor is ignored and the incoming range passes through.
  if (widthFactor_ && c.hasBoundedWidth()) inner.minWidth = inner.maxWidth = c.maxWidth * *widthFactor_;
  if (heightFactor_ && c.hasBoundedHeight()) inner.minHeight = inner.maxHeight = c.maxHeight * *heightFactor_;
  if (child()) {
    child()->layout(inner, ParentUsesSize::yes);
    // The box itself still obeys its parent: a factor of 1.5 under a maximum of 400 gives a 600
    // wide child in a 400 wide box.
    setSize(c.constrain(child()->size()));
    // Needs both sizes, so it comes after the child's layout and setSize.
    setChildOffset(*child(), alignment_.inscribeOffset(size(), child()->size()));
  } else {
    setSize(c.constrain(inner.constrain({})));
  }
}

void RenderFractionallySizedBox::setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor) {
  if (widthFactor == widthFactor_ && heightFactor == heightFactor_) return;
  widthFactor_ = widthFactor;
  heightFactor_ = heightFactor;
  markNeedsLayout();
}

void RenderFractionallySizedBox::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  markNeedsLayout();
}

}  // namespace quillon
