/*
 * Builds linear, radial and sweep gradients and works out their colour at a position. The
 * factories set just the fields of their kind and leave the rest at the defaults, so a sweep stays
 * on clamp.
 */
#include "quillon/painting/gradient.h"

#include <algorithm>

namespace quillon {

Gradient Gradient::linear(Offset from, Offset to, std::vector<Color> colors, std::vector<double> stops,
                          TileMode mode) {
  Gradient g;
  g.kind = GradientKind::linear;
  g.from = from;
  g.to = to;
  g.colors = std::move(colors);
  g.stops = std::move(stops);
  g.tileMode = mode;
  return g;
}

Gradient Gradient::radial(Offset center, double radius, std::vector<Color> colors, std::vector<double> stops,
                          TileMode mode) {
  Gradient g;
  g.kind = GradientKind::radial;
  g.center = center;
  g.radius = radius;
  g.colors = std::move(colors);
  g.stops = std::move(stops);
  g.tileMode = mode;
  return g;
}

Gradient Gradient::sweep(Offset center, std::vector<Color> colors, std::vector<double> stops, double startAngle,
                         double endAngle) {
  Gradient g;
  g.kind = GradientKind::sweep;
  g.center = center;
  g.colors = std::move(colors);
  g.stops = std::move(stops);
  g.startAngle = startAngle;
  g.endAngle = endAngle;
  return g;
}

std::vector<double> Gradient::resolvedStops() const {
  // A stop list whose length differs from the colours is ignored, not padded. Three colours then
  // get 0, 0.5 and 1; a single one gets 0, which avoids 0 / 0.
  if (stops.size() == colors.size()) return stops;
  std::vector<double> out;
  const size_t n = colors.size();
  for (size_t i = 0; i < n; ++i) out.push_back(n == 1 ? 0.0 : double(i) / double(n - 1));
  return out;
}

Color Gradient::colorAt(double t) const {
  if (colors.empty()) return colors::transparent;
  const auto s = resolvedStops();
  if (t <= s.front()) return colors.front();
  for (size_t i = 1; i < s.size(); ++i) {
    // Takes the first stop at or after t. With stops 0, 0.25 and 1, t = 0.5 lies (0.5 - 0.25) /
    // 0.75 = 1/3 of the way from the second colour to the third. Two equal stops make a hard edge.
    if (t <= s[i]) {
      const double span = s[i] - s[i - 1];
      return Color::lerp(colors[i - 1], colors[i], span > 0 ? (t - s[i - 1]) / span : 1.0);
    }
  }
  return colors.back();
}

}  // namespace quillon
