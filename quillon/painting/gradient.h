#pragma once

#include <optional>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/foundation/matrix4.h"

namespace quillon {

enum class TileMode { clamp, repeated, mirror, decal };
enum class GradientKind { linear, radial, sweep };

// A gradient shader in the coordinates of the shape it fills.
struct Gradient {
  GradientKind kind = GradientKind::linear;
  std::vector<Color> colors;
  std::vector<double> stops;  // empty: evenly spread
  TileMode tileMode = TileMode::clamp;
  Offset from;                // linear
  Offset to;                  // linear
  Offset center;              // radial, sweep
  double radius = 0;          // radial
  std::optional<Offset> focal;  // radial
  double focalRadius = 0;       // radial
  double startAngle = 0;        // sweep, radians from the positive x axis
  double endAngle = 6.283185307179586;
  std::optional<Matrix4> transform;

  static Gradient linear(Offset from, Offset to, std::vector<Color> colors, std::vector<double> stops = {},
                         TileMode mode = TileMode::clamp);
  static Gradient radial(Offset center, double radius, std::vector<Color> colors, std::vector<double> stops = {},
                         TileMode mode = TileMode::clamp);
  static Gradient sweep(Offset center, std::vector<Color> colors, std::vector<double> stops = {},
                        double startAngle = 0, double endAngle = 6.283185307179586);

  // The stop of each colour (given or evenly spread).
  std::vector<double> resolvedStops() const;
  // Colour at position t in [0, 1] along the stops.
  Color colorAt(double t) const;
  bool operator==(const Gradient&) const = default;
};

}  // namespace quillon
