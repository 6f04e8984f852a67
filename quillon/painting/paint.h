#pragma once

#include <memory>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/blend_mode.h"
#include "quillon/painting/color_filter.h"
#include "quillon/painting/gradient.h"

namespace quillon {

enum class PaintingStyle { fill, stroke };
enum class StrokeCap { butt, round, square };
enum class StrokeJoin { miter, round, bevel };
enum class FilterQuality { none, low, medium, high };

// How a shape is drawn: colour or shader, stroke, blend mode, blur and colour filter.
struct Paint {
  Color color = colors::black;
  PaintingStyle style = PaintingStyle::fill;
  double strokeWidth = 0;  // 0 draws a hairline
  StrokeCap strokeCap = StrokeCap::butt;
  StrokeJoin strokeJoin = StrokeJoin::miter;
  double strokeMiterLimit = 4;
  BlendMode blendMode = BlendMode::srcOver;
  std::optional<Gradient> shader;
  double maskBlurSigma = 0;  // Gaussian blur of the shape's coverage
  std::optional<ColorFilter> colorFilter;
  FilterQuality filterQuality = FilterQuality::medium;
  bool isAntiAlias = true;

  static Paint fill(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
  static Paint stroke(Color c, double width) {
    Paint p;
    p.color = c;
    p.style = PaintingStyle::stroke;
    p.strokeWidth = width;
    return p;
  }
  bool operator==(const Paint&) const = default;
};

// Blur radius as used by shadows, turned into a Gaussian sigma.
inline double convertRadiusToSigma(double radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0; }

}  // namespace quillon
