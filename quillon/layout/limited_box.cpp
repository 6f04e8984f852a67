/*
 * Gives a child maximums of its own where the incoming ones are unbounded and takes on the child's
 * size, while the view passes changed limits in through setters that ask for layout only when a
 * value differs.
 */
#include "quillon/layout/limited_box.h"

namespace quillon {

RenderLimitedBox::RenderLimitedBox(double maxWidth, double maxHeight, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), maxWidth_(maxWidth), maxHeight_(maxHeight) {}

void RenderLimitedBox::setMaxWidth(double value) {
  if (value == maxWidth_) return;
  maxWidth_ = value;
  markNeedsLayout();
}

void RenderLimitedBox::setMaxHeight(double value) {
  if (value == maxHeight_) return;
  maxHeight_ = value;
  markNeedsLayout();
}

BoxConstraints RenderLimitedBox::limited(const BoxConstraints& c) const {
  // A bounded axis ignores the limit: with a limit of 400, an incoming maximum of 300 stays 300,
  // while an infinite one becomes 400, or minWidth if that is larger.
  return {c.minWidth, c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(maxWidth_), c.minHeight,
          c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(maxHeight_)};
}

void RenderLimitedBox::performLayout() {
  const BoxConstraints inner = limited(constraints());
  if (child()) {
    child()->layout(inner, ParentUsesSize::yes);
    setSize(constraints().constrain(child()->size()));
  } else {
    // With no child to measure, the box shrinks to the minimums.
    setSize(inner.constrain({}));
  }
}

std::unique_ptr<RenderObject> LimitedBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderLimitedBox>(maxWidth, maxHeight);
}

void LimitedBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderLimitedBox&>(r);
  box.setMaxWidth(maxWidth);
  box.setMaxHeight(maxHeight);
}

}  // namespace quillon
