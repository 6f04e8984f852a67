/*
 * Precomputes the CAM16 terms that depend on the surroundings and not on the colour, so that
 * Cam16::fromArgb and the solver can share them. standard() holds the one set that both use by
 * default.
 */
#include "quillon/theme/seed/viewing_conditions.h"

#include <cmath>
#include <numbers>

namespace quillon::seed {

namespace {
double lerp(double start, double stop, double amount) { return (1.0 - amount) * start + amount * stop; }
}  // namespace

ViewingConditions ViewingConditions::make(const Vec3& whitePoint, double adaptingLuminance,
                                          double backgroundLstar, double surround,
                                          bool discountingIlluminant) {
  // Keeps n above 0, since nbb below divides by a power of it.
  backgroundLstar = std::max(0.1, backgroundLstar);
  const Vec3& xyz = whitePoint;
  double rW = xyz[0] * 0.401288 + xyz[1] * 0.650173 + xyz[2] * -0.051461;
  double gW = xyz[0] * -0.250268 + xyz[1] * 1.204414 + xyz[2] * 0.045854;
  double bW = xyz[0] * -0.002079 + xyz[1] * 0.048952 + xyz[2] * 0.953127;
  double f = 0.8 + surround / 10.0;
  // Surround 0, 1 and 2 give f of 0.8, 0.9 and 1.0, and c of 0.525, 0.59 and 0.69.
  double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
  double d =
      discountingIlluminant ? 1.0 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
  d = d > 1.0 ? 1.0 : d < 0.0 ? 0.0 : d;
  ViewingConditions vc;
  vc.nc = f;
  vc.c = c;
  // With d = 1 the white is scaled to 100 in all three channels; with d = 0 the factors are 1 and
  // nothing adapts.
  vc.rgbD = {d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d, d * (100.0 / bW) + 1.0 - d};
  double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  double k4 = k * k * k * k;
  double k4F = 1.0 - k4;
  vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
  vc.fLRoot = std::pow(vc.fl, 0.25);
  vc.n = yFromLstar(backgroundLstar) / whitePoint[1];
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.ncb = vc.nbb;
  Vec3 factors = {std::pow(vc.fl * vc.rgbD[0] * rW / 100.0, 0.42),
                  std::pow(vc.fl * vc.rgbD[1] * gW / 100.0, 0.42),
                  std::pow(vc.fl * vc.rgbD[2] * bW / 100.0, 0.42)};
  Vec3 rgbA = {400.0 * factors[0] / (factors[0] + 27.13), 400.0 * factors[1] / (factors[1] + 27.13),
               400.0 * factors[2] / (factors[2] + 27.13)};
  // Repeats for the white the steps Cam16::fromArgb takes for a colour, with the same weights as
  // its p2. The two must stay alike, or white would no longer reach J = 100.
  vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
  return vc;
}

const ViewingConditions& ViewingConditions::standard() {
  // Built on the first call and then shared; the adapting luminance works out at about 11.73.
  static const ViewingConditions conditions =
      make(kWhitePointD65, (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
  return conditions;
}

}  // namespace quillon::seed
