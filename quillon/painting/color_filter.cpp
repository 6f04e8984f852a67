/*
 * Maps one straight colour to another according to the filter's kind. Apart from blending,
 * channels are computed in floating point and then clamped and rounded to 0..255, so results out
 * of range saturate instead of wrapping.
 */
#include "quillon/painting/color_filter.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/blend.h"

namespace quillon {
namespace {

int to8(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// Works on 0..1 and is linear near black; `toLinear` is its inverse. Linear 128 / 255 becomes
// about 0.737, stored as 188.
double toSrgb(double v) {
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
double toLinear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

}  // namespace

Color ColorFilter::apply(Color c) const {
  switch (kind) {
    case ColorFilterKind::mode:
      return blendColors(color, c, blendMode);
    case ColorFilterKind::matrix: {
      if (matrix.size() != 20) return c;
      const double in[4] = {double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())};
      double out[4];
      for (int row = 0; row < 4; ++row) {
        const double* m = &matrix[row * 5];
        // The fifth value is an offset on the 0..255 scale: the row 1 0 0 0 20 turns red 250 into
        // 270, clamped to 255. Rows run red, green, blue, alpha.
        out[row] = m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4];
      }
      return Color::fromARGB(to8(out[3]), to8(out[0]), to8(out[1]), to8(out[2]));
    }
    case ColorFilterKind::linearToSrgbGamma:
    case ColorFilterKind::srgbToLinearGamma: {
      auto f = kind == ColorFilterKind::linearToSrgbGamma ? toSrgb : toLinear;
      return Color::fromARGB(c.alpha(), to8(f(c.red() / 255.0) * 255), to8(f(c.green() / 255.0) * 255),
                             to8(f(c.blue() / 255.0) * 255));
    }
    case ColorFilterKind::saturation: {
      // Luminance-preserving saturation with the Rec. 709 weights.
      const double s = saturation;
      const double lr = 0.2126, lg = 0.7152, lb = 0.0722;
      const double r = c.red(), g = c.green(), b = c.blue();
      // Each channel moves along its distance from this grey: pure red has 54.2, so factor 0 gives
      // 54 in all three channels, and factors above 1 push them further apart.
      const double l = lr * r + lg * g + lb * b;
      return Color::fromARGB(c.alpha(), to8(l + (r - l) * s), to8(l + (g - l) * s), to8(l + (b - l) * s));
    }
  }
  return c;
}

}  // namespace quillon
