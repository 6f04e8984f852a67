/*
 * Draws the individual shapes. Each paintShape maps its parameters through the frame's coordinate
 * space, gives up on geometry it cannot draw, and paints any fill before the stroke so that the
 * stroke stays on top. Closed shapes, arcs, paths and point lines stroke through strokePass, with
 * a key made from the numbers behind their outline; the straight line shortens itself.
 */
#include "render/builders/components/tovik_primitive_shapes.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"
#include "render/builders/components/tovik_path_parser.h"

namespace tovik::render {
namespace {

constexpr double kShapeRadiansPerDegree = 0.017453292519943295;
constexpr double kPointsAreaAlpha = 0.18;

bool shapeFinite(const quillon::Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Flattens the whole space into numbers, because the same path text yields another outline once
// the origin, size, units or view box change.
std::vector<double> shapeSpaceKey(const TovikCoordSpace& s) {
  return {s.origin.dx, s.origin.dy, s.size.width, s.size.height, s.pixels ? 1.0 : 0.0, s.viewBoxWidth,
          s.viewBoxHeight};
}

// Points (1, 2) and (3, 4) become 1, 2, 3, 4.
std::vector<double> shapePointsKey(const std::vector<quillon::Offset>& points) {
  std::vector<double> key;
  key.reserve(points.size() * 2);
  for (const quillon::Offset& p : points) {
    key.push_back(p.dx);
    key.push_back(p.dy);
  }
  return key;
}

}  // namespace

void TovikLine::paintShape(const ShapeFrame& f) {
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  // At draw 0 the start and end would coincide, so nothing is drawn instead of a zero-length line.
  if (!stroke || f.props.draw <= 0) return;
  const quillon::Offset start = f.space.point(d("x1", 0), d("y1", 0));
  quillon::Offset end = f.space.point(d("x2", 1), d("y2", 1));
  // Trimming a straight line needs only interpolation: from x = 0 to x = 200 at draw 0.25, it ends
  // at 50.
  if (f.props.draw < 1) end = start + (end - start) * f.props.draw;
  f.canvas.drawLine(start, end, *stroke);
}

void TovikRect::paintShape(const ShapeFrame& f) {
  const quillon::Offset p = f.space.point(d("x", 0), d("y", 0));
  const quillon::Rect rect = quillon::Rect::fromLTWH(p.dx, p.dy, f.space.w(d("w", 1)), f.space.h(d("h", 1)));
  if (!shapeFinite(rect)) return;
  // The corner radius goes to the canvas as written; unlike the position and size, it is not
  // mapped through the space.
  const double radius = d("radius", 0);
  const quillon::RRect rrect = quillon::RRect::fromRectAndRadius(rect, quillon::Radius::circular(radius));
  const bool rounded = radius > 0;
  if (auto fill = f.props.fillPaint(f.area)) {
    if (rounded) f.canvas.drawRRect(rrect, *fill);
    else f.canvas.drawRect(rect, *fill);
  }
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  if (!stroke) return;
  // The corner radius joins the key only for the rounded kind, whose different name keeps the two
  // apart.
  TovikStrokeTrimKey key{rounded ? "rrect" : "rect", {rect.left, rect.top, rect.right, rect.bottom}};
  if (rounded) key.geometry.push_back(radius);
  strokePass(
      f, *stroke, key,
      [&] {
        quillon::Path outline;
        if (rounded) outline.addRRect(rrect);
        else outline.addRect(rect);
        return outline;
      },
      [&] {
        if (rounded) f.canvas.drawRRect(rrect, *stroke);
        else f.canvas.drawRect(rect, *stroke);
      });
}

void TovikCircle::paintShape(const ShapeFrame& f) {
  const quillon::Offset centre = f.space.point(d("cx", 0.5), d("cy", 0.5));
  // In relative units the default 0.5 follows the shorter side, so a 200 × 100 area gives a radius
  // of 50.
  const double r = f.space.radius(d("r", 0.5));
  const quillon::Rect bounds = quillon::Rect::fromLTWH(centre.dx - r, centre.dy - r, 2 * r, 2 * r);
  if (!shapeFinite(bounds)) return;
  if (auto fill = f.props.fillPaint(f.area)) f.canvas.drawCircle(centre, r, *fill);
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  if (!stroke) return;
  strokePass(
      f, *stroke, {"circle", {centre.dx, centre.dy, r}},
      [&] {
        quillon::Path outline;
        outline.addOval(bounds);
        return outline;
      },
      [&] { f.canvas.drawCircle(centre, r, *stroke); });
}

TovikColorMeans TovikArc::colorMeans() const {
  // With a positive "strokeWidth" a plain "color" paints the stroke; otherwise it fills the wedge.
  return d("strokeWidth", 0) > 0 ? TovikColorMeans::stroke : TovikColorMeans::fill;
}

void TovikArc::paintShape(const ShapeFrame& f) {
  // "value" is a share of the full turn and overrides "sweep" when present: 0.25 gives 90 degrees.
  // The default start of -90 degrees is the top of the circle.
  const double sweepDegrees = (*params())["value"].isNone() ? d("sweep", 0) : d("value", 0) * 360;
  const double start = d("startAngle", -90) * kShapeRadiansPerDegree;
  const double sweep = sweepDegrees * kShapeRadiansPerDegree;
  const bool useCenter = params()->get<bool>("useCenter", false);
  const quillon::Offset centre = f.space.point(d("cx", 0.5), d("cy", 0.5));
  const double r = f.space.radius(d("r", 0.5));
  const quillon::Rect oval = quillon::Rect::fromLTWH(centre.dx - r, centre.dy - r, 2 * r, 2 * r);
  // Written as a negation so that a NaN radius is turned away along with 0 and negative ones.
  if (!(r > 0) || !shapeFinite(oval)) return;
  // The fill always runs through the centre, making a wedge; "useCenter" does not affect it.
  if (auto fill = f.props.fillPaint(f.area)) f.canvas.drawArc(oval, start, sweep, true, *fill);
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  if (!stroke) return;
  strokePass(
      f, *stroke, {"arc", {oval.left, oval.top, oval.right, oval.bottom, start, sweep, useCenter ? 1.0 : 0.0}},
      [&] {
        quillon::Path outline;
        outline.addArc(oval, start, sweep);
        return outline;
      },
      [&] { f.canvas.drawArc(oval, start, sweep, useCenter, *stroke); });
}

void TovikPolygon::paintShape(const ShapeFrame& f) {
  std::vector<quillon::Offset> points;
  for (const quillon::Offset& p : pointListOfParam(TovikParams::resolve((*params())["points"]))) {
    const quillon::Offset mapped = f.space.point(p.dx, p.dy);
    // A point that maps to a non-finite position is dropped and its neighbours are joined
    // directly.
    if (std::isfinite(mapped.dx) && std::isfinite(mapped.dy)) points.push_back(mapped);
  }
  if (points.size() < 2) return;
  const bool closed = params()->get<bool>("closed", true);
  quillon::Path shape;
  shape.addPolygon(points, closed);
  if (auto fill = f.props.fillPaint(f.area)) f.canvas.drawPath(shape, *fill);
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  if (!stroke) return;
  TovikStrokeTrimKey key{"poly", shapePointsKey(points)};
  key.geometry.push_back(closed ? 1.0 : 0.0);
  for (double v : shapeSpaceKey(f.space)) key.geometry.push_back(v);
  strokePass(f, *stroke, key, [&] { return shape; }, [&] { f.canvas.drawPath(shape, *stroke); });
}

// Answers points in unmapped coordinates. "points" wins; otherwise "values" spread evenly over x
// from 0 to 1 and are scaled so that the largest sits at y = 0, the top. Values 10, 20, 15 give
// (0, 1), (0.5, 0), (1, 0.5).
std::vector<quillon::Offset> TovikPoints::resolvePoints() const {
  std::vector<quillon::Offset> points = pointListOfParam(TovikParams::resolve((*params())["points"]));
  if (!points.empty()) return points;
  const std::vector<double> values = numListOfParam(TovikParams::resolve((*params())["values"]));
  // A single value has no spread along x: last would be 0 and the division below would fail to
  // give a position.
  if (values.size() < 2) return points;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  double range = *hi - *lo;
  // For a flat series the range would be 0; with 1 in its place, the values land at or next to y =
  // 1, the bottom.
  if (std::abs(range) < 1e-9) range = 1;
  const double last = static_cast<double>(values.size() - 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    points.emplace_back(static_cast<double>(i) / last, 1 - (values[i] - *lo) / range);
  }
  return points;
}

void TovikPoints::paintShape(const ShapeFrame& f) {
  std::vector<quillon::Offset> points;
  for (const quillon::Offset& p : resolvePoints()) {
    const quillon::Offset mapped = f.space.point(p.dx, p.dy);
    if (std::isfinite(mapped.dx) && std::isfinite(mapped.dy)) points.push_back(mapped);
  }
  if (points.empty()) return;
  const std::string mode = params()->get<std::string>("mode", "line");
  const std::optional<quillon::Paint> fill = f.props.fillPaint(f.area);
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  if (mode == "scatter") {
    // Dots take the fill paint if there is one, else the stroke paint. Scatter mode ends here, so
    // "draw" does not trim it.
    const std::optional<quillon::Paint>& dot = fill ? fill : stroke;
    if (!dot) return;
    const double radius = d("dotRadius", 3);
    for (const quillon::Offset& p : points) f.canvas.drawCircle(p, radius, *dot);
    return;
  }
  quillon::Path line;
  line.addPolygon(points, false);
  if (mode == "area") {
    // The region is a copy, because the line itself must stay open for the stroke. It drops from
    // the last point to the area's bottom edge and returns below the first. "draw" does not
    // shorten it.
    quillon::Path region = line;
    region.lineTo(points.back().dx, f.area.bottom);
    region.lineTo(points.front().dx, f.area.bottom);
    region.close();
    quillon::Paint paint = fill.value_or(quillon::Paint());
    paint.style = quillon::PaintingStyle::fill;
    // With only a stroke colour given, the region is tinted with that colour at an opacity of
    // 0.18.
    if (!f.props.fill && !f.props.gradientFrom && f.props.stroke) {
      paint.shader.reset();
      paint.color = f.props.stroke->withOpacity(kPointsAreaAlpha);
    }
    f.canvas.drawPath(region, paint);
  }
  if (!stroke) return;
  strokePass(f, *stroke, {"points", shapePointsKey(points)}, [&] { return line; },
             [&] { f.canvas.drawPath(line, *stroke); });
}

void TovikPathComponent::paintShape(const ShapeFrame& f) {
  const std::string text = params()->get<std::string>("d", "");
  if (text.empty()) return;
  const std::optional<quillon::Paint> fill = f.props.fillPaint(f.area);
  const std::optional<quillon::Paint> stroke = f.props.strokePaint(f.area);
  // Checked before parsing, so an element with nothing to paint skips that work.
  if (!fill && !stroke) return;
  const bool evenOdd = params()->get<std::string>("fillRule", "") == "evenOdd";
  quillon::Path shape = parseTovikPath(text, f.space);
  // The rule must be set before the first drawPath; any "fillRule" other than "evenOdd" means
  // non-zero.
  shape.fillType = evenOdd ? quillon::PathFillType::evenOdd : quillon::PathFillType::nonZero;
  if (fill) f.canvas.drawPath(shape, *fill);
  if (!stroke) return;
  // The outline depends on the text and on the space it was mapped through, so both go into the
  // key.
  TovikStrokeTrimKey key{"path:" + text, shapeSpaceKey(f.space)};
  key.geometry.push_back(evenOdd ? 1.0 : 0.0);
  strokePass(f, *stroke, key, [&] { return shape; }, [&] { f.canvas.drawPath(shape, *stroke); });
}

}  // namespace tovik::render
