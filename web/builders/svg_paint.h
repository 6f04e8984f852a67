#pragma once

// The paint, points and coordinate space of canvas shapes written as SVG: pure conversions of
// element parameters into SVG attribute texts.

#include <optional>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/web_node.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

enum class ColorMeans { fill, stroke };

struct SvgPaint {
  std::optional<std::string> fill;
  std::optional<std::string> stroke;
  double strokeWidth = 0;
  std::string strokeLinecap = "butt";
  std::string strokeLinejoin = "miter";
  double draw = 1;

  static SvgPaint of(const language::TovikElement& element, ColorMeans colorMeans = ColorMeans::fill);
  // The stroke width in screen pixels: 1 for a stroke colour without a width.
  double effectiveStrokeWidth() const;
  bool hasStroke() const { return effectiveStrokeWidth() > 0; }
  void applyTo(AttributeMap& attributes) const;
  bool operator==(const SvgPaint&) const = default;
};

struct SvgPoint {
  double x = 0;
  double y = 0;
  bool operator==(const SvgPoint&) const = default;
};

struct SvgCoordSpace {
  double scaleX = 1;
  double scaleY = 1;

  static SvgCoordSpace of(const language::TovikElement& element);
  std::string viewBox() const;
  bool operator==(const SvgCoordSpace&) const = default;
};

// An SVG coordinate: whole numbers bare, others with at most four decimals; not finite gives "0".
std::string svgNum(double value);
std::string svgNum(const language::TovikValue& value);
std::vector<double> numListOfParam(const language::TovikValue& value);
std::vector<SvgPoint> pointListOfParam(const language::TovikValue& value);
// The shape's `points`, else its `values` series spread across the box, largest at the top.
std::vector<SvgPoint> resolvePointsParam(const language::TovikElement& element);
std::string svgPointsAttr(const std::vector<SvgPoint>& points, const SvgCoordSpace& space);

}  // namespace tovik::web
