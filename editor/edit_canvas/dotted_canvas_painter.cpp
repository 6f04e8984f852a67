/*
 * Fills the canvas with one colour and lays a grid of small dots over it, spaced by the scale.
 */
#include "editor/edit_canvas/dotted_canvas_painter.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"

namespace tovik::editor {

std::optional<double> DottedCanvasPainter::spacingFor(double scale) {
  double spacing = scale * 24;
  // Zero or less would never reach 12 by doubling, so it must not get to the loop below. A scale
  // of 0.2 gives 4.8, then 9.6, then 19.2.
  if (!std::isfinite(spacing) || !(spacing > 0)) return std::nullopt;
  while (spacing < 12) spacing *= 2;
  return spacing;
}

void DottedCanvasPainter::paint(quillon::Canvas& canvas, quillon::Size size) {
  quillon::Paint fill;
  fill.color = background;
  canvas.drawRect(quillon::Rect::fromLTWH(0, 0, size.width, size.height), fill);
  const std::optional<double> spacing = spacingFor(scale);
  if (!spacing) return;
  quillon::Paint dots;
  dots.color = dot;
  // Dots start half a step in: at a spacing of 24 they lie at 12, 36, 60.
  for (double y = *spacing / 2; y < size.height; y += *spacing)
    for (double x = *spacing / 2; x < size.width; x += *spacing) canvas.drawCircle({x, y}, 1, dots);
}

bool DottedCanvasPainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const DottedCanvasPainter*>(&old);
  return !previous || previous->background != background || previous->dot != dot || previous->scale != scale;
}

}  // namespace tovik::editor
