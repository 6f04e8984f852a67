/*
 * Paints a background over the whole area a component is given: one plain colour, or a linear
 * gradient at an angle. Both paint methods read their parameters again on each call, place the
 * rectangle at the area's left and top, and leave the choice of square or rounded corners to one
 * shared helper.
 */
#include "render/builders/components/tovik_area_painters.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_object.h"
#include "render/builders/components/tovik_paint_props.h"

namespace tovik::render {
namespace {

// NaN and infinity become 0, as does a missing number, so a bad radius gives square corners and a
// bad angle gives a gradient at 0 degrees.
double areaPainterNumber(const TovikParams& params, const char* key) {
  const double v = params.get<double>(key, 0.0);
  return std::isfinite(v) ? v : 0.0;
}

void areaPainterFill(quillon::Canvas& canvas, const quillon::Rect& rect, double radius, const quillon::Paint& paint) {
  if (radius != 0) canvas.drawRRect(quillon::RRect::fromRectAndRadius(rect, quillon::Radius::circular(radius)), paint);
  else canvas.drawRect(rect, paint);
}

}  // namespace

void TovikColored::paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) {
  const quillon::Rect rect = quillon::Rect::fromLTWH(area.left, area.top, size.width, size.height);
  areaPainterFill(context.canvas(), rect, areaPainterNumber(*params_, "radius"),
                  quillon::Paint::fill(params_->getColor("color").value_or(quillon::Color())));
}

void TovikGradientComponent::paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) {
  const quillon::Rect rect = quillon::Rect::fromLTWH(area.left, area.top, size.width, size.height);
  quillon::Paint paint;
  paint.shader = tovikAngledGradient(rect, areaPainterNumber(*params_, "angle"),
                                     params_->getColor("from").value_or(quillon::Color()),
                                     params_->getColor("to").value_or(quillon::Color()));
  areaPainterFill(context.canvas(), rect, areaPainterNumber(*params_, "radius"), paint);
}

}  // namespace tovik::render
