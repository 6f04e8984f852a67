#include "quillon/rendering/render_padding.h"

#include <algorithm>

namespace quillon {

RenderPadding::RenderPadding(EdgeInsets padding, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), padding_(padding) {}

void RenderPadding::setPadding(const EdgeInsets& padding) {
  if (padding == padding_) return;
  padding_ = padding;
  markNeedsLayout();
}

void RenderPadding::performLayout() {
  const BoxConstraints& c = constraints();
  if (!child()) {
    setSize(c.constrain({padding_.horizontal(), padding_.vertical()}));
    return;
  }
  child()->layout(c.deflate(padding_), ParentUsesSize::yes);
  setChildOffset(*child(), padding_.topLeft());
  const Size s = child()->size();
  setSize(c.constrain({s.width + padding_.horizontal(), s.height + padding_.vertical()}));
}

double RenderPadding::computeMinIntrinsicWidth(double h) const {
  return padding_.horizontal() + (child() ? child()->getMinIntrinsicWidth(std::max(0.0, h - padding_.vertical())) : 0);
}
double RenderPadding::computeMaxIntrinsicWidth(double h) const {
  return padding_.horizontal() + (child() ? child()->getMaxIntrinsicWidth(std::max(0.0, h - padding_.vertical())) : 0);
}
double RenderPadding::computeMinIntrinsicHeight(double w) const {
  return padding_.vertical() + (child() ? child()->getMinIntrinsicHeight(std::max(0.0, w - padding_.horizontal())) : 0);
}
double RenderPadding::computeMaxIntrinsicHeight(double w) const {
  return padding_.vertical() + (child() ? child()->getMaxIntrinsicHeight(std::max(0.0, w - padding_.horizontal())) : 0);
}

}  // namespace quillon
