/*
 * Runs the forward CAM16 transform: ARGB to XYZ, to cone-like responses, to compressed signals,
 * and from those to hue, chroma and J. What depends on the surroundings comes precomputed in the
 * viewing conditions.
 */
#include "quillon/theme/seed/cam16.h"

#include <cmath>
#include <numbers>

namespace quillon::seed {

Cam16 Cam16::fromArgb(std::uint32_t argb, const ViewingConditions& vc) {
  Vec3 xyz = xyzFromArgb(argb);
  double x = xyz[0], y = xyz[1], z = xyz[2];
  double rC = 0.401288 * x + 0.650173 * y - 0.051461 * z;
  double gC = -0.250268 * x + 1.204414 * y + 0.045854 * z;
  double bC = -0.002079 * x + 0.048952 * y + 0.953127 * z;
  double rD = vc.rgbD[0] * rC;
  double gD = vc.rgbD[1] * gC;
  double bD = vc.rgbD[2] * bC;
  // The power is taken of the magnitude and the sign restored below, since pow gives NaN for a
  // negative base with a fractional exponent.
  double rAF = std::pow(vc.fl * std::abs(rD) / 100.0, 0.42);
  double gAF = std::pow(vc.fl * std::abs(gD) / 100.0, 0.42);
  double bAF = std::pow(vc.fl * std::abs(bD) / 100.0, 0.42);
  double rA = signum(rD) * 400.0 * rAF / (rAF + 27.13);
  double gA = signum(gD) * 400.0 * gAF / (gAF + 27.13);
  double bA = signum(bD) * 400.0 * bAF / (bAF + 27.13);
  double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
  double b = (rA + gA - 2.0 * bA) / 9.0;
  double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
  double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;
  double degrees = std::atan2(b, a) * 180.0 / std::numbers::pi;
  // atan2 yields -180 to 180; -30 becomes 330.
  double hue = degrees < 0 ? degrees + 360.0 : degrees >= 360 ? degrees - 360.0 : degrees;
  double ac = p2 * vc.nbb;
  // Measured against the white's response aw, so the reference white comes out at 100.
  double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  double huePrime = hue < 20.14 ? hue + 360 : hue;
  double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
  double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  // For black all signals are 0, and the 0.305 keeps this from being 0/0.
  double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
  double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  double chroma = alpha * std::sqrt(j / 100.0);
  return {hue, chroma, j};
}

}  // namespace quillon::seed
