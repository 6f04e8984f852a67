/*
 * Slivers that pass layout, painting and hit testing on to a single child. The base hands its
 * constraints down and takes the child's geometry as its own; the wrappers call the base and
 * change one step around it. Setters ask for a new layout when the geometry depends on the value,
 * and only for a repaint when it does not.
 */
#include "quillon/slivers/render_proxy_sliver.h"

#include <algorithm>
#include <cmath>

namespace quillon {

RenderProxySliver::RenderProxySliver(std::unique_ptr<RenderSliver> child) { setChild(std::move(child)); }

RenderProxySliver::~RenderProxySliver() = default;

// Ownership of the old child goes back to the caller, after it is dropped here and before the new
// one is adopted. Null just removes the child.
std::unique_ptr<RenderSliver> RenderProxySliver::setChild(std::unique_ptr<RenderSliver> child) {
  auto old = std::move(child_);
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  markNeedsLayout();
  return old;
}

void RenderProxySliver::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderProxySliver::performLayout() {
  if (!child_) {
    setGeometry({});
    return;
  }
  child_->layout(constraints(), ParentUsesSize::yes);
  setPaintOffset(*child_, {});
  setGeometry(child_->geometry());
}

void RenderProxySliver::paint(PaintingContext& context, Offset offset) {
  if (child_ && child_->geometry().visible) context.paintChild(*child_, offset + paintOffsetOf(*child_));
}

bool RenderProxySliver::hitTestChildren(HitTestResult& result, double main, double cross) {
  return child_ && child_->geometry().visible && child_->hitTest(result, main, cross);
}

double RenderSliverOpacity::clampOpacity(double opacity) {
  // Comparisons with NaN are false, so `clamp` would let it through.
  if (std::isnan(opacity)) return 1.0;
  return std::clamp(opacity, 0.0, 1.0);
}

void RenderSliverOpacity::setOpacity(double opacity) {
  opacity = clampOpacity(opacity);
  // Compared after clamping: setting 1.5 on an opacity of 1 repaints nothing.
  if (opacity == opacity_) return;
  opacity_ = opacity;
  markNeedsPaint();
}

void RenderSliverOpacity::paint(PaintingContext& context, Offset offset) {
  // Only painting stops at 0; the child can still be hit.
  if (opacity_ <= 0) return;
  if (opacity_ >= 1) return RenderProxySliver::paint(context, offset);
  // Scales to 0..255 by rounding: 0.5 gives 128.
  context.pushOpacity(int(std::lround(opacity_ * 255)), [&] { RenderProxySliver::paint(context, offset); });
}

void RenderSliverOffstage::setOffstage(bool offstage) {
  if (offstage == offstage_) return;
  offstage_ = offstage;
  markNeedsLayout();
}

void RenderSliverOffstage::performLayout() {
  RenderProxySliver::performLayout();
  // Replaces only this sliver's geometry. The child keeps its own, possibly visible, which is why
  // painting and hit testing check `offstage_` themselves.
  if (offstage_) setGeometry({});
}

void RenderSliverOffstage::paint(PaintingContext& context, Offset offset) {
  if (!offstage_) RenderProxySliver::paint(context, offset);
}

bool RenderSliverOffstage::hitTestChildren(HitTestResult& result, double main, double cross) {
  return !offstage_ && RenderProxySliver::hitTestChildren(result, main, cross);
}

bool RenderSliverIgnorePointer::hitTestChildren(HitTestResult& result, double main, double cross) {
  return !ignoring && RenderProxySliver::hitTestChildren(result, main, cross);
}

void RenderProxySliver::acceptChild(std::unique_ptr<RenderObject>& child, int) {
  auto* sliver = dynamic_cast<RenderSliver*>(child.get());
  // A child of another kind stays with the caller, its pointer untouched; ownership moves only
  // once the cast has succeeded.
  if (!sliver) return;
  child.release();
  setChild(std::unique_ptr<RenderSliver>(sliver));
}

std::unique_ptr<RenderObject> RenderProxySliver::releaseChild(RenderObject& child) {
  // Null tells the caller that the object is not this sliver's child.
  if (child_.get() != &child) return nullptr;
  return setChild(nullptr);
}

}  // namespace quillon
