/*
 * Limits a sliver's size across the scroll axis by turning a maximum extent and an alignment into
 * padding on the two cross-axis sides. The view passes both values to the render object when it is
 * created and on each update; the setters normalise them and ask for layout only on a real change,
 * and resolvedPadding() reads the stored results.
 */
#include "render/builders/widgets/slivers/tovik_sliver_constrained_box.h"

#include <algorithm>
#include <cmath>

namespace tovik::render {
namespace {

// NaN and the infinities give 0, the centre; 3 becomes 1.
double usableAlignment(double alignment) { return std::isfinite(alignment) ? std::clamp(alignment, -1.0, 1.0) : 0.0; }
// NaN means no limit. It is tested first because std::max(0.0, NaN) yields 0, which would squeeze
// the sliver to nothing.
double usableMaxExtent(double maxExtent) {
  return std::isnan(maxExtent) ? std::numeric_limits<double>::infinity() : std::max(0.0, maxExtent);
}

}  // namespace

TovikRenderSliverConstrainedBox::TovikRenderSliverConstrainedBox(double maxExtent, double alignment)
    : maxExtent_(usableMaxExtent(maxExtent)), alignment_(usableAlignment(alignment)) {}

void TovikRenderSliverConstrainedBox::setMaxExtent(double maxExtent) {
  // Normalised before the comparison: a raw NaN equals nothing and would force a layout on each
  // update.
  maxExtent = usableMaxExtent(maxExtent);
  if (maxExtent == maxExtent_) return;
  maxExtent_ = maxExtent;
  markNeedsLayout();
}

void TovikRenderSliverConstrainedBox::setAlignment(double alignment) {
  alignment = usableAlignment(alignment);
  if (alignment == alignment_) return;
  alignment_ = alignment;
  markNeedsLayout();
}

quillon::EdgeInsets TovikRenderSliverConstrainedBox::resolvedPadding(const quillon::SliverConstraints& c) const {
  // With 800 across and a maximum of 600 the excess is 200: alignment -1 leads with 0, 0 with 100
  // and 1 with 200. An infinite maximum gives no excess, hence no padding.
  const double excess = std::max(0.0, c.crossAxisExtent - maxExtent_);
  const double lead = (alignment_ + 1) * excess / 2;
  if (c.axis() == quillon::Axis::vertical) return {lead, 0, excess - lead, 0};
  return {0, lead, 0, excess - lead};
}

std::unique_ptr<quillon::RenderObject> TovikSliverConstrainedBox::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<TovikRenderSliverConstrainedBox>(maxExtent, alignment);
}

void TovikSliverConstrainedBox::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  // The cast relies on createRenderObject() making exactly this type.
  auto& render = static_cast<TovikRenderSliverConstrainedBox&>(renderObject);
  render.setMaxExtent(maxExtent);
  render.setAlignment(alignment);
}

}  // namespace tovik::render
