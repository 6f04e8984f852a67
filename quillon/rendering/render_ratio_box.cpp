/*
 * The size comes from the constraints and the ratio alone, and the child is then forced to that
 * size. Only when neither axis is bounded does the child's own layout decide. Intrinsic sizes
 * follow the same idea, deriving one extent from the other when that is finite.
 */
#include "quillon/rendering/render_ratio_box.h"

#include <cmath>

namespace quillon {

// A ratio that is zero, negative, infinite or NaN is replaced by 1, so the divisions below stay
// meaningful.
RenderRatioBox::RenderRatioBox(double aspectRatio, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), aspectRatio_(aspectRatio > 0 && std::isfinite(aspectRatio) ? aspectRatio : 1) {}

void RenderRatioBox::setAspectRatio(double r) {
  // Written as a negated comparison so that NaN is refused too; a refused value leaves the old
  // ratio in place.
  if (!(r > 0) || !std::isfinite(r) || r == aspectRatio_) return;
  aspectRatio_ = r;
  markNeedsLayout();
}

Size RenderRatioBox::applyAspectRatio(const BoxConstraints& c) const {
  // Tight constraints leave no choice, so the ratio is not applied.
  if (c.isTight()) return c.smallest();
  double width = c.maxWidth, height;
  if (std::isfinite(width)) {
    height = width / aspectRatio_;
  } else {
    height = c.maxHeight;
    width = height * aspectRatio_;
  }
  if (width > c.maxWidth) {
    width = c.maxWidth;
    height = width / aspectRatio_;
  }
  // With ratio 2 and maximums of 200 by 50, width 200 asks for height 100; the height is cut to 50
  // and the width becomes 100.
  if (height > c.maxHeight) {
    height = c.maxHeight;
    width = height * aspectRatio_;
  }
  if (width < c.minWidth) {
    width = c.minWidth;
    height = width / aspectRatio_;
  }
  if (height < c.minHeight) {
    height = c.minHeight;
    width = height * aspectRatio_;
  }
  // The constraints win over the ratio: with ratio 2, width fixed at 100 and height at most 20,
  // the steps above end at 100 by 50, and this returns 100 by 20.
  return c.constrain({width, height});
}

void RenderRatioBox::performLayout() {
  // With both dimensions unbounded there is no size to derive; the child decides.
  if (!constraints().hasBoundedWidth() && !constraints().hasBoundedHeight()) {
    RenderProxyBox::performLayout();
    return;
  }
  setSize(applyAspectRatio(constraints()));
  if (child()) child()->layout(BoxConstraints::tight(size()));
}

double RenderRatioBox::computeMinIntrinsicWidth(double h) const {
  // Height 50 at ratio 2 gives width 100, without asking the child.
  if (std::isfinite(h)) return h * aspectRatio_;
  return child() ? child()->getMinIntrinsicWidth(h) : 0;
}
double RenderRatioBox::computeMaxIntrinsicWidth(double h) const {
  if (std::isfinite(h)) return h * aspectRatio_;
  return child() ? child()->getMaxIntrinsicWidth(h) : 0;
}
double RenderRatioBox::computeMinIntrinsicHeight(double w) const {
  if (std::isfinite(w)) return w / aspectRatio_;
  return child() ? child()->getMinIntrinsicHeight(w) : 0;
}
double RenderRatioBox::computeMaxIntrinsicHeight(double w) const {
  if (std::isfinite(w)) return w / aspectRatio_;
  return child() ? child()->getMaxIntrinsicHeight(w) : 0;
}

}  // namespace quillon
