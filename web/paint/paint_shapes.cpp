// Canvas shapes as SVG: one `svg` per shape element that covers its box, with the view box
// stretched to the box so fractions land where the native renderer puts them.

#include <cmath>
#include <numbers>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/svg_paint.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/paint/paint_compiler.h"
#include "web/paint/paint_reactive.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// The fallback applies whenever numAt yields no number, so a missing parameter and one that does
// not read as a number end up with the same default.
double shapeNumber(const TovikElement& element, const char* name, double fallback) {
  return ElementRead::numAt(element, std::string(name)).value_or(fallback);
}

// The variable and the expression are both copied over, although paintReactiveRaw fills at most
// one of them. `wrap` is the text of the runtime call that turns the live value into the
// attribute's text.
Binding shapeAttrBinding(const std::string& attribute, const PaintSource& source, std::string wrap) {
  Binding binding;
  binding.target = BindTarget::attribute;
  binding.name = attribute;
  binding.variable = source.variable;
  binding.expression = source.expression;
  binding.wrap = std::move(wrap);
  return binding;
}

// An arc input is either live, as here, or a plain number, as in shapeArcNumber; each helper
// leaves the other half unset.
ArcInput shapeArcInput(const PaintSource& source) {
  ArcInput input;
  input.variable = source.variable;
  input.expression = source.expression;
  return input;
}

ArcInput shapeArcNumber(double number) {
  ArcInput input;
  input.number = number;
  return input;
}

}  // namespace

// Works on the raw parameter, because a resolved value would no longer show that a variable stood
// behind it. A variable is taken as it is, an expression only if it is reactive. Everything else
// gives an empty source, which tests false, and callers then treat the parameter as a constant.
PaintSource paintReactiveRaw(const TovikElement& element, const char* name) {
  TovikValue raw = ElementRead::rawAt(element, std::string(name));
  PaintSource source;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    source.variable = variable;
  } else if (auto expression = raw.objectAs<language::TovikExpressionContext>();
             expression && expression->isReactive()) {
    source.expression = expression;
  }
  return source;
}

// Searches depth first and stops at the first hit. The mark is `rx` as a style, which is how
// roundDot writes it; an ellipse with `rx` as an attribute does not count. The nodes must not be
// null.
bool paintHasRoundDot(const std::vector<WebNodePtr>& nodes) {
  for (const auto& node : nodes) {
    if (node->tag == "ellipse" && node->styles.contains("rx")) return true;
    if (paintHasRoundDot(node->children)) return true;
  }
  return false;
}

// Shapes come first, so that an element with nothing to draw leaves no empty `svg` behind.
// wireDraw and the dot check both need the list, so they have to run before it is moved into the
// children. The node pointers that were recorded on the way stay valid, since the move hands over
// the pointers and leaves the nodes where they are.
WebNodePtr PaintCompiler::paintSvg(TovikElement& element) {
  SvgCoordSpace space = SvgCoordSpace::of(element);
  auto shapes = svgShapes(element, space);
  if (shapes.empty()) return nullptr;
  wireDraw(element, shapes);
  auto svg = makeNode("svg");
  svg->tagFixed = true;
  svg->attributes.set("viewBox", space.viewBox());
  // Lets the view box stretch by a different factor on each axis. With the default setting it
  // would keep its proportions and leave empty bands in a box of another shape.
  svg->attributes.set("preserveAspectRatio", "none");
  // Only round dots need the two scales in the markup: they are what a dot's radius is corrected
  // against when the real box has other proportions.
  if (paintHasRoundDot(shapes))
    svg->attributes.set("data-tovik-aspect", svgNum(space.scaleX) + " " + svgNum(space.scaleY));
  svg->styles.set("position", "absolute");
  svg->styles.set("inset", "0");
  svg->styles.set("width", "100%");
  svg->styles.set("height", "100%");
  // A stroke is centred on its outline, so a line along the edge of the box has half its width
  // outside. An inline `svg` would cut that half off by default.
  svg->styles.set("overflow", "visible");
  svg->children = std::move(shapes);
  return svg;
}

// Picks the builder by element name. An unknown or missing name, or a builder that returns null,
// gives an empty list, and paintSvg turns that into null. `*Points` returns its own list because
// it can make several nodes.
std::vector<WebNodePtr> PaintCompiler::svgShapes(TovikElement& element, const SvgCoordSpace& space) {
  const std::string name = element.name.value_or("");
  std::vector<WebNodePtr> out;
  WebNodePtr one;
  if (name == "*Line") {
    one = svgLine(element, space);
  } else if (name == "*Circle") {
    one = svgCircle(element, space);
  } else if (name == "*Arc") {
    one = svgArc(element, space);
  } else if (name == "*Polygon") {
    one = svgPolygon(element, space);
  } else if (name == "*Points") {
    return svgPoints(element, space);
  } else if (name == "*Path") {
    one = svgPath(element);
  }
  if (one) out.push_back(std::move(one));
  return out;
}

// The radii are styles, not attributes, because `calc()` and `var()` work only in CSS. Each axis
// has its own factor, so a stretched dot can be made round again; until the variables are set,
// both factors are 1. Radius 3 with `--rkx` at 0.5 gives an `rx` of 1.5px. The flag in the
// compiler state has to go with every dot, as it records that the page relies on this correction.
WebNodePtr PaintCompiler::roundDot(AttributeMap attributes, double radius) {
  auto dot = makeNode("ellipse");
  dot->attributes = std::move(attributes);
  dot->styles.set("rx", "calc(var(--rkx, 1) * " + svgNum(radius) + "px)");
  dot->styles.set("ry", "calc(var(--rky, 1) * " + svgNum(radius) + "px)");
  compiler_.state_.usesAspectFix = true;
  return dot;
}

// Coordinates are fractions of the box: with scaleX 200, an `x2` of 0.5 lands at 100. Without any
// coordinates the line runs from the top left to the bottom right corner. A line has no area to
// fill, so one without a stroke is dropped.
WebNodePtr PaintCompiler::svgLine(TovikElement& element, const SvgCoordSpace& space) {
  SvgPaint paint = SvgPaint::of(element, ColorMeans::stroke);
  if (!paint.hasStroke()) return nullptr;
  auto line = makeNode("line");
  line->attributes.set("x1", svgNum(shapeNumber(element, "x1", 0) * space.scaleX));
  line->attributes.set("y1", svgNum(shapeNumber(element, "y1", 0) * space.scaleY));
  line->attributes.set("x2", svgNum(shapeNumber(element, "x2", 1) * space.scaleX));
  line->attributes.set("y2", svgNum(shapeNumber(element, "y2", 1) * space.scaleY));
  paint.applyTo(line->attributes);
  return line;
}

WebNodePtr PaintCompiler::svgCircle(TovikElement& element, const SvgCoordSpace& space) {
  SvgPaint paint = SvgPaint::of(element);
  AttributeMap attributes;
  attributes.set("cx", svgNum(shapeNumber(element, "cx", 0.5) * space.scaleX));
  attributes.set("cy", svgNum(shapeNumber(element, "cy", 0.5) * space.scaleY));
  paint.applyTo(attributes);
  // The radius is a fraction of the shorter side, so the default circle fits inside the box:
  // scales of 200 and 100 with `r` 0.5 give 50.
  double radius = shapeNumber(element, "r", 0.5) * std::min(space.scaleX, space.scaleY);
  return roundDot(std::move(attributes), radius);
}

// Fewer than two points cannot form even one edge, so the shape is dropped.
WebNodePtr PaintCompiler::svgPolygon(TovikElement& element, const SvgCoordSpace& space) {
  auto points = pointListOfParam(ElementRead::read(element, std::string("points")));
  if (points.size() < 2) return nullptr;
  TovikValue closedValue = ElementRead::read(element, std::string("closed"));
  // Only a real boolean false opens the shape. A missing value, a number or a text leaves it
  // closed. An open shape becomes a `polyline`, whose stroke lacks the edge from the last point
  // back to the first.
  const bool closed = !(closedValue.isBool() && !closedValue.asBool());
  SvgPaint paint = SvgPaint::of(element);
  auto shape = makeNode(closed ? "polygon" : "polyline");
  shape->attributes.set("points", svgPointsAttr(points, space));
  paint.applyTo(shape->attributes);
  return shape;
}

// The path data is passed through unscaled, so it has to be written in view box units, unlike the
// fractions the other shapes take.
WebNodePtr PaintCompiler::svgPath(TovikElement& element) {
  auto d = ElementRead::strAt(element, std::string("d"));
  if (!d || d->empty()) return nullptr;
  SvgPaint paint = SvgPaint::of(element, ColorMeans::stroke);
  auto path = makeNode("path");
  path->attributes.set("d", *d);
  // The element spells the rule `evenOdd`, SVG spells it `evenodd`. With any other value the
  // attribute is left out and SVG's own default, nonzero, applies.
  if (ElementRead::strAt(element, std::string("fillRule")) == std::optional<std::string>("evenOdd"))
    path->attributes.set("fill-rule", "evenodd");
  paint.applyTo(path->attributes);
  return path;
}

// Builds dots, or an area with a line on top of it, depending on the mode. The area is added first
// because SVG paints in document order, and the line would otherwise lie beneath it.
std::vector<WebNodePtr> PaintCompiler::svgPoints(TovikElement& element, const SvgCoordSpace& space) {
  std::vector<WebNodePtr> out;
  auto points = resolvePointsParam(element);
  PaintSource live;
  // Explicit `points` win over `values`, so `values` is looked at as a live source only when there
  // are no `points`.
  if (!ElementRead::hasAt(element, "points")) live = paintReactiveRaw(element, "values");
  // An empty list with a live source goes on, since the binding needs a node to write to once
  // values arrive.
  if (points.empty() && !live) return out;
  const std::string mode = ElementRead::strAt(element, std::string("mode")).value_or("line");
  SvgPaint paint = SvgPaint::of(element, ColorMeans::stroke);
  const double sx = space.scaleX;
  const double sy = space.scaleY;
  if (mode == "scatter") {
    // Unlike a circle's `r`, this radius is not a fraction of the box and is not scaled.
    const double radius = shapeNumber(element, "dotRadius", 3);
    for (const SvgPoint& point : points) {
      AttributeMap attributes;
      attributes.set("cx", svgNum(point.x * sx));
      attributes.set("cy", svgNum(point.y * sy));
      attributes.set("fill", paint.fill ? *paint.fill : paint.stroke.value_or("#000000"));
      attributes.set("vector-effect", "non-scaling-stroke");
      out.push_back(roundDot(std::move(attributes), radius));
    }
    return out;
  }
  if (mode == "area") {
    std::optional<std::string> fill = paint.fill;
    if (!fill) {
      // With no fill given, the area takes the line's own colour at 18 percent opacity; `color` is
      // preferred over `stroke`.
      TovikValue colour =
          ElementRead::read(element, std::string(ElementRead::hasAt(element, "color") ? "color" : "stroke"));
      fill = CssValueParser::rgba(colour, 0.18);
    }
    std::string d;
    // front() and back() need at least one point. With none, the path data stays empty until the
    // binding fills it.
    if (!points.empty()) {
      d = "M " + svgNum(points.front().x * sx) + " " + svgNum(points.front().y * sy) + " ";
      for (std::size_t i = 1; i < points.size(); ++i)
        d += "L " + svgNum(points[i].x * sx) + " " + svgNum(points[i].y * sy) + " ";
      // Drops from the last point to the bottom edge, runs back beneath the first point and
      // closes. With both scales at 100, the points (0, 0.5) and (1, 0.2) give `M 0 50 L 100 20 L
      // 100 100 L 0 100 Z`.
      d += "L " + svgNum(points.back().x * sx) + " " + svgNum(sy) + " ";
      d += "L " + svgNum(points.front().x * sx) + " " + svgNum(sy) + " Z";
    }
    auto area = makeNode("path");
    area->attributes.set("d", d);
    area->attributes.set("fill", fill.value_or("none"));
    // Besides leaving the sides unstroked, this makes wireDraw pass over the area.
    area->attributes.set("stroke", "none");
    if (live)
      area->bindings.push_back(
          shapeAttrBinding("d", live, "R$svg.area($1, " + svgNum(sx) + ", " + svgNum(sy) + ")"));
    out.push_back(std::move(area));
  }
  // Mode `line` gives a polyline even without a stroke; in the other modes that get here it is
  // added only when there is one.
  if (paint.hasStroke() || mode == "line") {
    auto line = makeNode("polyline");
    line->attributes.set("points", svgPointsAttr(points, space));
    paint.applyTo(line->attributes);
    // Has to follow applyTo, which may have set a fill; SVG would fill the polyline as if its ends
    // were joined.
    line->attributes.set("fill", "none");
    if (live)
      line->bindings.push_back(
          shapeAttrBinding("points", live, "R$svg.poly($1, " + svgNum(sx) + ", " + svgNum(sy) + ")"));
    out.push_back(std::move(line));
  }
  return out;
}

WebNodePtr PaintCompiler::svgArc(TovikElement& element, const SvgCoordSpace& space) {
  const double strokeWidth = shapeNumber(element, "strokeWidth", 0);
  const bool hasValue = ElementRead::hasAt(element, "value");
  // `value` is a fraction of a full turn and wins over `sweep`, which is in degrees: a value of
  // 0.25 is a sweep of 90.
  const double sweep = hasValue ? shapeNumber(element, "value", 0) * 360 : shapeNumber(element, "sweep", 0);
  const double start = shapeNumber(element, "startAngle", -90);
  TovikValue useCenterValue = ElementRead::read(element, std::string("useCenter"));
  const bool useCenter = useCenterValue.isBool() && useCenterValue.asBool();
  const double cx = shapeNumber(element, "cx", 0.5) * space.scaleX;
  const double cy = shapeNumber(element, "cy", 0.5) * space.scaleY;
  const double r = shapeNumber(element, "r", 0.5) * std::min(space.scaleX, space.scaleY);
  // Written as a negation so that a NaN radius is rejected along with zero and negative ones.
  if (!(r > 0) || sweep == 0 || !std::isfinite(sweep)) return nullptr;
  SvgPaint paint = SvgPaint::of(element, strokeWidth > 0 ? ColorMeans::stroke : ColorMeans::fill);
  // On a full turn the start and end points meet, and SVG draws nothing for an arc between equal
  // points, so a `circle` takes its place.
  if (std::fabs(sweep) >= 359.999) {
    auto circle = makeNode("circle");
    circle->attributes.set("cx", svgNum(cx));
    circle->attributes.set("cy", svgNum(cy));
    circle->attributes.set("r", svgNum(r));
    paint.applyTo(circle->attributes);
    return circle;
  }
  constexpr double kRadians = std::numbers::pi / 180;
  // Angles grow clockwise on screen because y points down. With the centre at (50, 50) and radius
  // 50, the default start of -90 is the top point (50, 0), and a sweep of 90 ends at (100, 50).
  const double sxPoint = cx + r * std::cos(start * kRadians);
  const double syPoint = cy + r * std::sin(start * kRadians);
  const double exPoint = cx + r * std::cos((start + sweep) * kRadians);
  const double eyPoint = cy + r * std::sin((start + sweep) * kRadians);
  // Two points and a radius leave several possible arcs. The first flag picks the long way round
  // above 180 degrees, the second the direction: a sweep of -270 gives 1 and 0.
  const int large = std::fabs(sweep) > 180 ? 1 : 0;
  const int sweepFlag = sweep >= 0 ? 1 : 0;
  const bool filled = !paint.hasStroke();
  std::string d;
  // The centre matters only for a filled arc: with it the shape is a pie slice, without it the
  // segment cut off by the chord. A stroked arc stays open.
  if (filled && useCenter) {
    d = "M " + svgNum(cx) + " " + svgNum(cy) + " L " + svgNum(sxPoint) + " " + svgNum(syPoint) + " ";
  } else {
    d = "M " + svgNum(sxPoint) + " " + svgNum(syPoint) + " ";
  }
  d += "A " + svgNum(r) + " " + svgNum(r) + " 0 " + std::to_string(large) + " " + std::to_string(sweepFlag) +
       " " + svgNum(exPoint) + " " + svgNum(eyPoint);
  if (filled) d += " Z";
  auto path = makeNode("path");
  path->attributes.set("d", d);
  paint.applyTo(path->attributes);

  PaintSource valueSource = paintReactiveRaw(element, "value");
  PaintSource sweepSource = valueSource ? PaintSource{} : paintReactiveRaw(element, "sweep");
  PaintSource startSource = paintReactiveRaw(element, "startAngle");
  // A fixed arc is finished here and leaves no entry in the compiler state.
  if (!valueSource && !sweepSource && !startSource) return path;
  ReactiveArc arc;
  arc.node = path.get();
  if (valueSource) {
    arc.value = shapeArcInput(valueSource);
  } else if (hasValue) {
    arc.value = shapeArcNumber(shapeNumber(element, "value", 0));
  }
  if (sweepSource) {
    arc.sweep = shapeArcInput(sweepSource);
  } else if (!hasValue) {
    arc.sweep = shapeArcNumber(shapeNumber(element, "sweep", 0));
  }
  // The start angle is filled in even when it is constant, because the end point depends on it
  // whenever the sweep moves.
  arc.startAngle = startSource ? shapeArcInput(startSource) : shapeArcNumber(start);
  arc.centreX = cx;
  arc.centreY = cy;
  arc.radius = r;
  arc.filled = filled;
  arc.useCentre = useCenter;
  // The entry holds a raw pointer to the path, so the node has to stay alive in the tree for as
  // long as the entry is used.
  compiler_.state_.reactiveArcs.push_back(std::move(arc));
  compiler_.state_.addressedNodes.insert(path.get());
  return path;
}

// Records a stroke that is only partly drawn, or whose fraction moves. A constant of 1 or more is
// a complete stroke and needs no entry.
void PaintCompiler::wireDraw(TovikElement& element, const std::vector<WebNodePtr>& shapes) {
  PaintSource live = paintReactiveRaw(element, "draw");
  const double fraction = SvgPaint::of(element).draw;
  if (!live && fraction >= 1) return;
  for (const auto& shape : shapes) {
    const std::string* stroke = shape->attributes.find("stroke");
    // Shapes without a visible stroke, such as scatter dots, have no outline to draw along.
    if (!stroke || *stroke == "none") continue;
    AnimatedDraw draw;
    draw.node = shape.get();
    draw.reactiveVariable = live.variable;
    draw.reactiveExpression = live.expression;
    draw.value = fraction;
    compiler_.state_.strokeDraws.push_back(std::move(draw));
    compiler_.state_.addressedNodes.insert(shape.get());
  }
}

}  // namespace tovik::web
