/*
 * Lays a child out, shifts it so that its baseline falls at a set distance from the box's top, and
 * sizes the box to end at the child's bottom. The setters ask for a new layout only when a value
 * really changes.
 */
#include "quillon/layout/baseline_box.h"

namespace quillon {

RenderBaseline::RenderBaseline(double baseline, TextBaseline baselineType, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), baseline_(baseline), baselineType_(baselineType) {}

void RenderBaseline::setBaseline(double baseline) {
  if (baseline == baseline_) return;
  baseline_ = baseline;
  markNeedsLayout();
}

void RenderBaseline::setBaselineType(TextBaseline type) {
  if (type == baselineType_) return;
  baselineType_ = type;
  markNeedsLayout();
}

void RenderBaseline::performLayout() {
  const BoxConstraints& c = constraints();
  if (!child()) {
    setSize(c.smallest());
    return;
  }
  // Must come first: the size and the baseline read below are results of this layout.
  child()->layout(c.loosen(), ParentUsesSize::yes);
  const Size childSize = child()->size();
  // A child without a baseline counts as one whose baseline is its bottom edge.
  const double childBaseline = child()->getDistanceToBaseline(baselineType_).value_or(childSize.height);
  // With baseline_ 30 and a child 40 high whose baseline is at 25, top is 5 and the wanted height
  // 45. With baseline_ 20, top is -5 and the child starts above the box.
  const double top = baseline_ - childBaseline;
  setChildOffset(*child(), {0, top});
  setSize(c.constrain({childSize.width, top + childSize.height}));
}

std::unique_ptr<RenderObject> Baseline::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderBaseline>(baseline, baselineType);
}

void Baseline::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderBaseline&>(r);
  box.setBaseline(baseline);
  box.setBaselineType(baselineType);
}

}  // namespace quillon
