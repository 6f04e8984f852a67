/*
 * Places a box-relative gradient in a concrete box. TovikGradient::resolve turns alignments into
 * points and fractions into lengths for the fields of its kind, then adds the matrix of whichever
 * transform the gradient holds. The reading direction matters only to alignments that are
 * directional.
 */
#include "render/values/gradients/tovik_gradient.h"

#include <algorithm>

namespace tovik::render {

namespace {
quillon::Offset pointAt(const TovikAlignmentGeometry& alignment, const quillon::Rect& bounds,
                        quillon::TextDirection direction) {
  return alignment.resolve(direction).withinRect(bounds);
}
}  // namespace

// Moving the centre to the origin and back around the turn keeps the centre of the box fixed.
quillon::Matrix4 TovikGradientRotation::transform(const quillon::Rect& bounds) const {
  quillon::Offset c = bounds.center();
  quillon::Matrix4 m = quillon::Matrix4::translation(c.dx, c.dy);
  m.rotateZ(radians);
  m.translate(-c.dx, -c.dy);
  return m;
}

std::optional<quillon::Matrix4> TovikEllipseGradientTransform::transform(
    const quillon::Rect& bounds, quillon::TextDirection direction) const {
  const double w = bounds.width();
  const double h = bounds.height();
  // The circle's radius in box units, computed as resolve computes g.radius; the two must agree
  // for the ellipse to get its intended size.
  const double m = std::min(w, h) * radius;
  // An empty box or zero radius would divide by zero below. Written as a negation, the test also
  // catches NaN.
  if (!(m > 0)) return std::nullopt;
  quillon::Offset c = pointAt(center, bounds, direction);
  quillon::Matrix4 matrix = quillon::Matrix4::translation(c.dx, c.dy);
  // In a 200 by 100 box with radius 0.5 and both factors 0.5, m is 50 and the scales are 2 and 1,
  // so the circle of 50 becomes an ellipse of 100 by 50.
  matrix.scale(xFactor * w / m, yFactor * h / m, 1);
  matrix.translate(-c.dx, -c.dy);
  return matrix;
}

quillon::Gradient TovikGradient::resolve(const quillon::Rect& bounds,
                                         quillon::TextDirection direction) const {
  quillon::Gradient g;
  g.kind = kind;
  g.colors = colors;
  if (stops) g.stops = *stops;
  g.tileMode = tileMode;
  switch (kind) {
    case quillon::GradientKind::linear:
      g.from = pointAt(begin, bounds, direction);
      g.to = pointAt(end, bounds, direction);
      break;
    case quillon::GradientKind::radial:
      g.center = pointAt(center, bounds, direction);
      g.radius = radius * bounds.size().shortestSide();
      if (focal) g.focal = pointAt(*focal, bounds, direction);
      g.focalRadius = focalRadius * bounds.size().shortestSide();
      break;
    case quillon::GradientKind::sweep:
      g.center = pointAt(center, bounds, direction);
      g.startAngle = startAngle;
      g.endAngle = endAngle;
      break;
  }
  if (transform) {
    if (auto* rotation = std::get_if<TovikGradientRotation>(&*transform)) {
      g.transform = rotation->transform(bounds);
    } else {
      g.transform = std::get<TovikEllipseGradientTransform>(*transform).transform(bounds, direction);
    }
  }
  return g;
}

}  // namespace tovik::render
