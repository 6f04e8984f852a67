/*
 * Supplies the layout and painting frame that shapes share. layout settles a size from the
 * parameters and constraints; paint gathers fresh paint properties and a coordinate space, then
 * hands them to the shape's paintShape. Shapes come back through strokePass to draw a stroke in
 * whole or in part.
 */
#include "render/builders/components/tovik_primitive_component.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_object.h"

namespace tovik::render {

quillon::Size adaptivePrimitiveSize(const quillon::BoxConstraints& constraints, double width, double height) {
  auto side = [](double wanted, double maximum) {
    // With a maximum of 300, a missing width (-1) gives 300 and a width of 50 stays 50, before
    // both are constrained.
    if (wanted > 0 && std::isfinite(wanted)) return wanted;
    return std::isfinite(maximum) ? maximum : 100.0;
  };
  return constraints.constrain({side(width, constraints.maxWidth), side(height, constraints.maxHeight)});
}

TovikLayoutResult TovikPrimitiveComponent::layout(const quillon::BoxConstraints& constraints) {
  return {std::nullopt, adaptivePrimitiveSize(constraints, d("width", -1), d("height", -1))};
}

double TovikPrimitiveComponent::d(const char* name, double fallback) const {
  const double v = params_->get<double>(name, fallback);
  return std::isfinite(v) ? v : fallback;
}

void TovikPrimitiveComponent::paint(quillon::PaintingContext& context, const TovikEdgeInsets& area,
                                    quillon::Size size) {
  const quillon::Offset origin{area.left, area.top};
  const quillon::Rect rect = quillon::Rect::fromOffsetSize(origin, size);
  const TovikPaintProps props = TovikPaintProps::of(*params_, colorMeans());
  const TovikCoordSpace space = TovikCoordSpace::of(*params_, origin, size);
  // The frame refers to locals of this call, so a shape must not keep it after paintShape returns.
  paintShape({context.canvas(), props, space, rect});
}

void TovikPrimitiveComponent::strokePass(const ShapeFrame& frame, const quillon::Paint& stroke,
                                         const TovikStrokeTrimKey& key, const TovikStrokeTrim::BuildOutline& build,
                                         const std::function<void()>& drawWhole) {
  if (frame.props.draw >= 1) {
    drawWhole();
    return;
  }
  // Below draw 1 the trimmed path replaces drawWhole; an empty result draws nothing.
  if (std::optional<quillon::Path> trimmed = trim_.path(key, build, frame.props.draw)) {
    frame.canvas.drawPath(*trimmed, stroke);
  }
}

}  // namespace tovik::render
