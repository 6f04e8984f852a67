/*
 * Converts element parameters into the texts of SVG attributes. SvgPaint::of gathers colours and
 * stroke settings and applyTo writes them to a node's attributes, while the point functions turn
 * lists of numbers into coordinates that svgPointsAttr scales by an SvgCoordSpace. Numbers are
 * written through svgNum, which keeps the output short and free of "nan" and "inf". Input that
 * does not fit is skipped or replaced by a default instead of being reported.
 */
#include "web/builders/svg_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikValue;

namespace {

std::optional<std::string> svgColour(const language::TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::read(element, std::string(name)));
}

TovikValue svgParam(const language::TovikElement& element, const char* name) {
  return ElementRead::read(element, std::string(name));
}

}  // namespace

// Tries the whole-number form first and falls back to four decimals with the trailing zeros cut:
// 3.0 gives "3", 2.5 goes through "2.5000" to "2.5".
std::string svgNum(double value) {
  if (!std::isfinite(value)) return "0";
  double whole = std::round(value);
  if (whole == value) {
    // Also catches negative zero, which "%.0f" would print as "-0".
    if (whole == 0) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out(text);
  while (!out.empty() && out.back() == '0') out.pop_back();
  // The zeros stop at the point, so digits before it are kept: 10.00001 prints as "10.0000",
  // shrinks to "10." and ends as "10".
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// Something that is no number is passed on as NaN, which the other overload writes as "0".
std::string svgNum(const TovikValue& value) {
  return svgNum(value.isNumber() ? value.asDouble() : std::numeric_limits<double>::quiet_NaN());
}

// An explicit fill or stroke wins; "color" merely stands in for the one of the two that colorMeans
// names, and leaves the other unset.
SvgPaint SvgPaint::of(const language::TovikElement& element, ColorMeans colorMeans) {
  SvgPaint paint;
  auto colour = svgColour(element, "color");
  paint.fill = svgColour(element, "fill");
  if (!paint.fill && colorMeans == ColorMeans::fill) paint.fill = colour;
  paint.stroke = svgColour(element, "stroke");
  if (!paint.stroke && colorMeans == ColorMeans::stroke) paint.stroke = colour;
  paint.strokeWidth = ElementRead::numAt(element, std::string("strokeWidth")).value_or(0);
  auto cap = ElementRead::strAt(element, std::string("cap"));
  // Other words keep the default "butt", so no unknown text reaches the attribute; the join below
  // works the same way with "miter".
  if (cap == "round" || cap == "square") paint.strokeLinecap = *cap;
  auto join = ElementRead::strAt(element, std::string("join"));
  if (join == "round" || join == "bevel") paint.strokeLinejoin = *join;
  paint.draw = std::clamp(ElementRead::numAt(element, std::string("draw")).value_or(1), 0.0, 1.0);
  return paint;
}

// A positive width counts even without a stroke colour, and a stroke colour without a width gives
// 1. With neither the result is 0 and hasStroke is false.
double SvgPaint::effectiveStrokeWidth() const {
  if (strokeWidth > 0) return strokeWidth;
  return stroke ? 1 : 0;
}

void SvgPaint::applyTo(AttributeMap& attributes) const {
  // "none" has to be written out, because SVG fills a shape black when the attribute is missing.
  attributes.set("fill", fill.value_or("none"));
  if (!hasStroke()) return;
  // A width without a stroke colour borrows the fill, and black if there is no fill either.
  attributes.set("stroke", stroke ? *stroke : fill.value_or("#000000"));
  attributes.set("stroke-width", svgNum(effectiveStrokeWidth()));
  // Stroke widths stay screen pixels whatever the view box and the box's aspect.
  attributes.set("vector-effect", "non-scaling-stroke");
  // "butt" and "miter" are the SVG defaults and are left out to keep the markup short.
  if (strokeLinecap != "butt") attributes.set("stroke-linecap", strokeLinecap);
  if (strokeLinejoin != "miter") attributes.set("stroke-linejoin", strokeLinejoin);
}

// Items that are not numbers are dropped, so the result can be shorter than the list and later
// items move up.
std::vector<double> numListOfParam(const TovikValue& value) {
  std::vector<double> out;
  if (!value.isList() || !value.asList()) return out;
  for (const TovikValue& item : value.asList()->items) {
    if (item.isNumber()) out.push_back(item.asDouble());
  }
  return out;
}

// Accepts pairs such as [[0, 1], [2, 3]] or a flat list such as [0, 1, 2, 3]. The first item
// decides which form is read.
std::vector<SvgPoint> pointListOfParam(const TovikValue& value) {
  std::vector<SvgPoint> out;
  if (!value.isList() || !value.asList()) return out;
  const auto& items = value.asList()->items;
  if (!items.empty() && items.front().isList()) {
    for (const TovikValue& item : items) {
      if (!item.isList() || !item.asList()) continue;
      const auto& pair = item.asList()->items;
      if (pair.size() >= 2 && pair[0].isNumber() && pair[1].isNumber()) {
        out.push_back({pair[0].asDouble(), pair[1].asDouble()});
      }
    }
    return out;
  }
  auto numbers = numListOfParam(value);
  // Reading i + 1 < size ignores a last number without a partner: [1, 2, 3] gives the single point
  // (1, 2).
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) out.push_back({numbers[i], numbers[i + 1]});
  return out;
}

std::vector<SvgPoint> resolvePointsParam(const language::TovikElement& element) {
  auto points = pointListOfParam(svgParam(element, "points"));
  if (!points.empty()) return points;
  auto values = numListOfParam(svgParam(element, "values"));
  // Two values are the least that make a line, and the test also keeps the division by size - 1
  // below from dividing by zero.
  if (values.size() < 2) return {};
  auto [low, high] = std::minmax_element(values.begin(), values.end());
  double minimum = *low;
  double span = *high - *low;
  // A flat series would divide by zero; with a span of 1 every point gets y = 1, the lower edge.
  if (span == 0 || std::abs(span) < 0.000000001) span = 1;
  std::vector<SvgPoint> out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // x runs evenly from 0 to 1, and y is flipped because SVG counts downwards. The values 2, 4, 3
    // give (0, 1), (0.5, 0) and (1, 0.5).
    out.push_back(
        {static_cast<double>(i) / static_cast<double>(values.size() - 1), 1 - (values[i] - minimum) / span});
  }
  return out;
}

// Writes "x,y" pairs separated by blanks. With scaleX 100 and scaleY 50 the point (0.5, 1) becomes
// "50,50".
std::string svgPointsAttr(const std::vector<SvgPoint>& points, const SvgCoordSpace& space) {
  std::string out;
  for (const auto& point : points) {
    if (!out.empty()) out += " ";
    out += svgNum(point.x * space.scaleX) + "," + svgNum(point.y * space.scaleY);
  }
  return out;
}

// Uses the first pair of the parameter as width and height. No pair gives the 1 by 1 space, and a
// side that is not positive becomes 1, so the view box never has an empty side.
SvgCoordSpace SvgCoordSpace::of(const language::TovikElement& element) {
  auto points = pointListOfParam(svgParam(element, "viewBox"));
  if (points.empty()) return {};
  return {points.front().x > 0 ? points.front().x : 1, points.front().y > 0 ? points.front().y : 1};
}

std::string SvgCoordSpace::viewBox() const { return "0 0 " + svgNum(scaleX) + " " + svgNum(scaleY); }

}  // namespace tovik::web
