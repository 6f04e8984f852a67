#include "quillon/rendering/render_opacity.h"

#include <algorithm>
#include <cmath>

namespace quillon {

RenderOpacity::RenderOpacity(double opacity, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), opacity_(std::clamp(opacity, 0.0, 1.0)) {}

void RenderOpacity::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  markNeedsPaint();
}

void RenderOpacity::paint(PaintingContext& context, Offset offset) {
  const double opacity = opacity_ * context.takeDeferredOpacity();
  if (!child()) return;
  if (dynamic_cast<RenderOpacity*>(child()) != nullptr && opacity > 0) {
    context.deferOpacity(opacity);
    RenderProxyBox::paint(context, offset);
    return;
  }
  // The layer covers the child only, not the whole canvas; whole pixels and one more around,
  // so that the layer's own edge never cuts into the child's anti-aliased edge.
  const Rect box = child()->paintBounds().shift(offset + childOffset(*child()));
  const Rect bounds{std::floor(box.left) - 1, std::floor(box.top) - 1, std::ceil(box.right) + 1,
                    std::ceil(box.bottom) + 1};
  context.pushOpacity(int(std::lround(opacity * 255)), bounds, [&] { RenderProxyBox::paint(context, offset); });
}

RenderOffstage::RenderOffstage(bool offstage, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), offstage_(offstage) {}

void RenderOffstage::setOffstage(bool offstage) {
  if (offstage == offstage_) return;
  offstage_ = offstage;
  markNeedsLayout();
}

void RenderOffstage::performLayout() {
  if (!offstage_) return RenderProxyBox::performLayout();
  if (child()) child()->layout(constraints());
  setSize(constraints().smallest());
}

void RenderOffstage::paint(PaintingContext& context, Offset offset) {
  if (!offstage_) RenderProxyBox::paint(context, offset);
}

bool RenderOffstage::hitTest(HitTestResult& result, Offset position) {
  return !offstage_ && RenderProxyBox::hitTest(result, position);
}

double RenderOffstage::computeMinIntrinsicWidth(double h) const { return offstage_ ? 0 : RenderProxyBox::computeMinIntrinsicWidth(h); }
double RenderOffstage::computeMaxIntrinsicWidth(double h) const { return offstage_ ? 0 : RenderProxyBox::computeMaxIntrinsicWidth(h); }
double RenderOffstage::computeMinIntrinsicHeight(double w) const { return offstage_ ? 0 : RenderProxyBox::computeMinIntrinsicHeight(w); }
double RenderOffstage::computeMaxIntrinsicHeight(double w) const { return offstage_ ? 0 : RenderProxyBox::computeMaxIntrinsicHeight(w); }
std::optional<double> RenderOffstage::computeDistanceToActualBaseline(TextBaseline b) const {
  if (offstage_) return std::nullopt;
  return RenderProxyBox::computeDistanceToActualBaseline(b);
}

}  // namespace quillon
