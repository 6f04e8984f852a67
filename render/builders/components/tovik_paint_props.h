#pragma once

// One snapshot of a shape element's paint attributes, read into fill and stroke paints.

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/paint.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

enum class TovikColorMeans { fill, stroke };

struct TovikPaintProps {
  std::optional<quillon::Color> fill;
  std::optional<quillon::Color> stroke;
  double strokeWidth = 0;
  quillon::StrokeCap cap = quillon::StrokeCap::butt;
  quillon::StrokeJoin join = quillon::StrokeJoin::miter;
  std::optional<quillon::Color> gradientFrom;
  std::optional<quillon::Color> gradientTo;
  double gradientAngle = 0;
  double blur = 0;
  quillon::BlendMode blendMode = quillon::BlendMode::srcOver;
  bool antiAlias = true;
  // Portion of the stroke drawn, in [0, 1].
  double draw = 1;

  // "color" stands for the fill or for the stroke, as the element says.
  static TovikPaintProps of(const TovikParams& params, TovikColorMeans colorMeans = TovikColorMeans::fill);

  bool hasStroke() const { return strokeWidth > 0 || stroke.has_value(); }
  bool hasGradient() const { return gradientFrom && gradientTo; }
  // `area` is the component's whole paint area, which a gradient spans.
  std::optional<quillon::Paint> fillPaint(const quillon::Rect& area) const;
  std::optional<quillon::Paint> strokePaint(const quillon::Rect& area) const;
  quillon::Gradient shader(const quillon::Rect& area) const;
};

// The linear gradient across `area` at `degrees` (0 left to right, 90 top to bottom).
quillon::Gradient tovikAngledGradient(const quillon::Rect& area, double degrees, quillon::Color from,
                                      quillon::Color to);

}  // namespace tovik::render
