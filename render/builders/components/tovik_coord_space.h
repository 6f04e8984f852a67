#pragma once

// Maps the coordinates a shape element writes (relative units or pixels, optionally against a
// view box) into canvas positions inside the component's paint area.

#include <vector>

#include "language/values/tovik_value.h"
#include "quillon/foundation/geometry.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

struct TovikCoordSpace {
  quillon::Offset origin;
  quillon::Size size;
  bool pixels = false;
  double viewBoxWidth = 1;
  double viewBoxHeight = 1;

  static TovikCoordSpace of(const TovikParams& params, quillon::Offset origin, quillon::Size size);
  // Relative units with a 1 × 1 view box, whatever the element says.
  static TovikCoordSpace relative(quillon::Offset origin, quillon::Size size) { return {origin, size}; }

  quillon::Offset point(double x, double y) const;
  double w(double x) const;
  double h(double y) const;
  // The view box never scales a radius: relative radii follow the area's shorter side.
  double radius(double r) const;
  bool operator==(const TovikCoordSpace&) const = default;
};

// Pairs of a list of pairs, or the numbers of a flat list taken two by two.
std::vector<quillon::Offset> pointListOfParam(const language::TovikValue& value);
// The numbers of a list, in order; anything else in it is skipped.
std::vector<double> numListOfParam(const language::TovikValue& value);

}  // namespace tovik::render
