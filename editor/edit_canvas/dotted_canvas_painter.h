#pragma once

#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/rendering/render_custom_paint.h"

namespace tovik::editor {

// The canvas behind a framed device: a dot every 24 × scale pixels, never closer than 12.
class DottedCanvasPainter : public quillon::CustomPainter {
 public:
  DottedCanvasPainter(quillon::Color background, quillon::Color dot, double scale)
      : background(background), dot(dot), scale(scale) {}

  void paint(quillon::Canvas& canvas, quillon::Size size) override;
  bool shouldRepaint(const quillon::CustomPainter& old) const override;

  // The dot spacing at a scale; none when nothing is drawn.
  static std::optional<double> spacingFor(double scale);

  quillon::Color background;
  quillon::Color dot;
  double scale;
};

}  // namespace tovik::editor
