/*
 * Paints a box whose border is a dashed line. paint draws the inner decoration and then strokes
 * the path from dashedPath, which measures the closed contour given by outline and keeps the
 * pieces listed by tovikDashIntervals.
 */
#include "render/values/borders/tovik_dashed_decoration.h"

#include <algorithm>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"

namespace tovik::render {

std::vector<std::pair<double, double>> tovikDashIntervals(double length, double dash, double gap) {
  std::vector<std::pair<double, double>> pieces;
  if (dash <= 0 || dash + gap <= 0) {
    // A pattern that never advances is drawn solid.
    pieces.emplace_back(0, length);
    return pieces;
  }
  // The last dash is cut at the end of the contour. For length 10, dash 4 and gap 3 the pieces are
  // 0 to 4 and 7 to 10, since 7 + 4 would overshoot. A length of 0 gives no pieces.
  for (double d = 0; d < length; d += dash + gap) pieces.emplace_back(d, std::min(d + dash, length));
  return pieces;
}

std::optional<quillon::RRect> TovikDashedDecoration::outline(const quillon::Rect& rect) const {
  // The negated comparisons also turn away NaN, which `<= 0` would let through.
  if (!(rect.width() > 0) || !(rect.height() > 0)) return std::nullopt;
  const double w = side.width;
  if (!(w > 0)) return std::nullopt;
  quillon::Rect r = rect.deflate(w / 2);
  // A stroke as thick as the box leaves no room for an outline.
  if (r.isEmpty()) return std::nullopt;
  if (!borderRadius) return quillon::RRect::fromRectAndRadius(r, quillon::Radius::zero());
  quillon::RRect rounded = borderRadius->toRRect(r);
  auto shrink = [&](quillon::Radius radius) {
    // The radius is clamped because a wide stroke could make it negative: radius 1 with width 4
    // would give -1 and becomes 0.
    return quillon::Radius{std::max(0.0, radius.x - w / 2), std::max(0.0, radius.y - w / 2)};
  };
  return quillon::RRect::fromRectAndCorners(r.deflate(w / 2), shrink(rounded.topLeft),
                                            shrink(rounded.topRight), shrink(rounded.bottomRight),
                                            shrink(rounded.bottomLeft));
}

quillon::Path TovikDashedDecoration::dashedPath(const quillon::Rect& rect) const {
  quillon::Path result;
  auto rrect = outline(rect);
  // An empty path tells paint that there is nothing to stroke.
  if (!rrect) return result;
  quillon::Path contour;
  if (rrect->isRect()) {
    contour.addRect(rrect->rect);
  } else {
    contour.addRRect(*rrect);
  }
  for (const quillon::PathMetric& metric : quillon::computeMetrics(contour)) {
    for (auto [from, to] : tovikDashIntervals(metric.length(), dashLength, gapLength)) {
      result.addPath(metric.extractPath(from, to), quillon::Offset());
    }
  }
  return result;
}

void TovikDashedDecoration::paint(quillon::Canvas& canvas, quillon::Offset offset, quillon::Size size,
                                  quillon::TextDirection direction, const TovikImageResolver& images) const {
  const quillon::Rect rect = quillon::Rect::fromOffsetSize(offset, size);
  // The inner decoration is painted in the box's own coordinates, where its gradient transform lives.
  canvas.save();
  canvas.translate(offset.dx, offset.dy);
  inner.resolve(size, direction, images).paint(canvas, quillon::Rect::fromOffsetSize({}, size));
  // The dash path is built from `rect`, which already contains the offset. The translation must be
  // undone before it is drawn, or the border would be moved twice.
  canvas.restore();
  quillon::Path path = dashedPath(rect);
  if (path.isEmpty()) return;
  quillon::Paint stroke;
  stroke.color = side.color;
  stroke.style = quillon::PaintingStyle::stroke;
  stroke.strokeWidth = side.width;
  // Butt caps end each dash at its measured length. Round or square caps would add half the stroke
  // width at both ends and eat into the gaps.
  stroke.strokeCap = quillon::StrokeCap::butt;
  canvas.drawPath(path, stroke);
}

}  // namespace tovik::render
