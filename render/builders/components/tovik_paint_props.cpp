/*
 * Reads an element's paint attributes into a TovikPaintProps and builds paints from it on demand.
 * of takes the snapshot; fillPaint and strokePaint then depend on that snapshot and the area
 * alone. An empty result from either means there is nothing to draw for that pass.
 */
#include "render/builders/components/tovik_paint_props.h"

#include <algorithm>
#include <cmath>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

constexpr double kPaintPropsRadiansPerDegree = 0.017453292519943295;

// A non-finite number would poison the canvas: it reads as the default.
double paintPropsNumber(const TovikParams& params, const char* key, double fallback) {
  const double v = params.get<double>(key, fallback);
  return std::isfinite(v) ? v : fallback;
}

// Settings shared by fill and stroke. A blur of 0 or below leaves the paint's mask blur untouched.
quillon::Paint paintPropsBase(const TovikPaintProps& props) {
  quillon::Paint paint;
  paint.blendMode = props.blendMode;
  paint.isAntiAlias = props.antiAlias;
  if (props.blur > 0) paint.maskBlurSigma = props.blur;
  return paint;
}

}  // namespace

quillon::Gradient tovikAngledGradient(const quillon::Rect& area, double degrees, quillon::Color from,
                                      quillon::Color to) {
  // The half extents scale with the area, and y grows downwards. A 200 × 100 area at 0 degrees
  // runs from the middle of the left edge to the middle of the right; at 45 degrees the ends lie
  // about 70.7 across and 35.4 down from the centre.
  const double a = degrees * kPaintPropsRadiansPerDegree;
  const quillon::Offset centre = area.center();
  const double hx = std::cos(a) * area.width() / 2;
  const double hy = std::sin(a) * area.height() / 2;
  return quillon::Gradient::linear({centre.dx - hx, centre.dy - hy}, {centre.dx + hx, centre.dy + hy}, {from, to});
}

TovikPaintProps TovikPaintProps::of(const TovikParams& params, TovikColorMeans colorMeans) {
  TovikPaintProps p;
  const std::optional<quillon::Color> color = params.getColor("color");
  p.fill = params.getColor("fill");
  p.stroke = params.getColor("stroke");
  // An explicit "fill" or "stroke" wins over "color", which fills in only the one that colorMeans
  // selects.
  if (colorMeans == TovikColorMeans::fill) {
    if (!p.fill) p.fill = color;
  } else if (!p.stroke) {
    p.stroke = color;
  }
  p.strokeWidth = paintPropsNumber(params, "strokeWidth", 0);
  p.cap = TovikValueParser::parseStrokeCap(params.get<std::string>("cap", "butt"));
  p.join = TovikValueParser::parseStrokeJoin(params.get<std::string>("join", "miter"));
  p.gradientFrom = params.getColor("gradientFrom");
  p.gradientTo = params.getColor("gradientTo");
  p.gradientAngle = paintPropsNumber(params, "gradientAngle", 0);
  p.blur = paintPropsNumber(params, "blur", 0);
  if (auto mode = params.get<std::optional<std::string>>("blendMode")) {
    p.blendMode = TovikValueParser::parseBlendMode(*mode);
  }
  p.antiAlias = params.get<bool>("antiAlias", true);
  p.draw = std::clamp(paintPropsNumber(params, "draw", 1), 0.0, 1.0);
  return p;
}

quillon::Gradient TovikPaintProps::shader(const quillon::Rect& area) const {
  return tovikAngledGradient(area, gradientAngle, gradientFrom.value_or(quillon::Color()),
                             gradientTo.value_or(quillon::Color()));
}

std::optional<quillon::Paint> TovikPaintProps::fillPaint(const quillon::Rect& area) const {
  if (!fill && !hasGradient()) return std::nullopt;
  quillon::Paint paint = paintPropsBase(*this);
  paint.style = quillon::PaintingStyle::fill;
  // A complete gradient beats the fill colour. Without one, the first check guarantees that fill
  // holds a value here.
  if (hasGradient()) paint.shader = shader(area);
  else paint.color = *fill;
  return paint;
}

std::optional<quillon::Paint> TovikPaintProps::strokePaint(const quillon::Rect& area) const {
  if (!hasStroke()) return std::nullopt;
  quillon::Paint paint = paintPropsBase(*this);
  paint.style = quillon::PaintingStyle::stroke;
  // A stroke colour without a positive width still draws, at width 1.
  paint.strokeWidth = strokeWidth > 0 ? strokeWidth : 1;
  paint.strokeCap = cap;
  paint.strokeJoin = join;
  // The order is the reverse of the fill's: an explicit stroke colour beats the gradient.
  if (stroke) paint.color = *stroke;
  else if (hasGradient()) paint.shader = shader(area);
  return paint;
}

}  // namespace tovik::render
