#include "quillon/foundation/color.h"

#include <algorithm>
#include <cmath>

namespace quillon {

Color Color::fromRGBO(int r, int g, int b, double opacity) {
  return fromARGB(int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)), r, g, b);
}

Color Color::withOpacity(double opacity) const {
  return withAlpha(int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
}

double Color::computeLuminance() const {
  auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(red()) + 0.7152 * linear(green()) + 0.0722 * linear(blue());
}

Color Color::lerp(Color a, Color b, double t) {
  auto mix = [t](int x, int y) { return int(std::clamp(std::lround(x + (y - x) * t), 0L, 255L)); };
  return fromARGB(mix(a.alpha(), b.alpha()), mix(a.red(), b.red()), mix(a.green(), b.green()),
                  mix(a.blue(), b.blue()));
}

Color Color::alphaBlendOver(Color below) const {
  const double sa = opacity();
  if (sa >= 1.0) return *this;
  const double da = below.opacity() * (1 - sa);
  const double oa = sa + da;
  if (oa <= 0) return colors::transparent;
  auto mix = [&](int s, int d) { return int(std::lround((s * sa + d * da) / oa)); };
  return fromARGB(int(std::lround(oa * 255)), mix(red(), below.red()), mix(green(), below.green()),
                  mix(blue(), below.blue()));
}

}  // namespace quillon
