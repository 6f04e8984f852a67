/*
 * Asks a child for its intrinsic size, then lays it out with constraints tightened to the answer
 * and takes the size the child ends up with. An axis whose constraints are already tight is not
 * measured, except for the height when a step height is set. Without a child the boxes take the
 * smallest size allowed.
 */
#include "quillon/layout/intrinsic_box.h"

#include <cmath>

namespace quillon {

namespace {
// Rounds up to a multiple of the step: 101 with step 50 gives 150. A missing, zero or negative
// step, or an infinite value, leaves the value as it is, which also avoids dividing by zero.
double stepped(double value, std::optional<double> step) {
  if (!step || *step <= 0 || !std::isfinite(value)) return value;
  return std::ceil(value / *step) * *step;
}
}  // namespace

RenderIntrinsicWidth::RenderIntrinsicWidth(std::optional<double> stepWidth, std::optional<double> stepHeight,
                                           std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), stepWidth_(stepWidth), stepHeight_(stepHeight) {}

void RenderIntrinsicWidth::setStepWidth(std::optional<double> step) {
  if (step == stepWidth_) return;
  stepWidth_ = step;
  markNeedsLayout();
}

void RenderIntrinsicWidth::setStepHeight(std::optional<double> step) {
  if (step == stepHeight_) return;
  stepHeight_ = step;
  markNeedsLayout();
}

double RenderIntrinsicWidth::computeMaxIntrinsicWidth(double height) const {
  if (!child()) return 0;
  return stepped(child()->getMaxIntrinsicWidth(height), stepWidth_);
}

double RenderIntrinsicWidth::computeMinIntrinsicHeight(double width) const {
  if (!child()) return 0;
  // An unbounded width is replaced by the width the box would choose for itself, so that the
  // height is measured at a realistic width.
  if (!std::isfinite(width)) width = computeMaxIntrinsicWidth(kInfinity);
  return stepped(child()->getMinIntrinsicHeight(width), stepHeight_);
}

double RenderIntrinsicWidth::computeMaxIntrinsicHeight(double width) const {
  if (!child()) return 0;
  if (!std::isfinite(width)) width = computeMaxIntrinsicWidth(kInfinity);
  return stepped(child()->getMaxIntrinsicHeight(width), stepHeight_);
}

// Needs a child; performLayout returns before calling this when there is none.
BoxConstraints RenderIntrinsicWidth::childConstraints(const BoxConstraints& c) const {
  BoxConstraints result = c;
  if (!c.hasTightWidth()) {
    // Clamped after rounding: a child 130 wide with step 50 asks for 150, but gets 140 when that
    // is the maximum width.
    const double width = c.constrainWidth(computeMaxIntrinsicWidth(c.maxHeight));
    result = result.tighten(width, std::nullopt);
  }
  if (stepHeight_) {
    // Must follow the width step, because the height is measured at the width just chosen.
    const double height = c.constrainHeight(child()->getMaxIntrinsicHeight(result.maxWidth));
    result = result.tighten(std::nullopt, stepped(height, stepHeight_));
  }
  return result;
}

void RenderIntrinsicWidth::performLayout() {
  if (!child()) {
    setSize(constraints().smallest());
    return;
  }
  child()->layout(childConstraints(constraints()), ParentUsesSize::yes);
  setSize(child()->size());
}

void RenderIntrinsicHeight::performLayout() {
  if (!child()) {
    setSize(constraints().smallest());
    return;
  }
  BoxConstraints inner = constraints();
  if (!inner.hasTightHeight()) {
    // Measured at the widest width allowed; the width constraints themselves pass to the child
    // unchanged.
    const double height = inner.constrainHeight(child()->getMaxIntrinsicHeight(inner.maxWidth));
    inner = inner.tighten(std::nullopt, height);
  }
  child()->layout(inner, ParentUsesSize::yes);
  setSize(child()->size());
}

std::unique_ptr<RenderObject> IntrinsicWidth::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderIntrinsicWidth>(stepWidth, stepHeight);
}

void IntrinsicWidth::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderIntrinsicWidth&>(r);
  box.setStepWidth(stepWidth);
  box.setStepHeight(stepHeight);
}

std::unique_ptr<RenderObject> IntrinsicHeight::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderIntrinsicHeight>();
}

}  // namespace quillon
