/*
 * Converts between packed ARGB, linear RGB, XYZ and L*. Linear RGB is the hub: ARGB is linearized
 * and multiplied into XYZ, and the way back multiplies first and then rounds to 8 bits. Alpha is
 * ignored on input and set to 255 on output.
 */
#include "quillon/theme/seed/color_science.h"

#include <algorithm>
#include <cmath>

namespace quillon::seed {

// The middle row sums to 1, so white (100, 100, 100) has Y = 100.
const Mat3 kSrgbToXyz = {{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

namespace {
// The inverse of kSrgbToXyz; change the two together.
const Mat3 kXyzToSrgb = {{
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
}};

// The cube root gives way to a straight line near black. The pieces meet at t = e, where both give
// 6/29.
double labF(double t) {
  constexpr double e = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  return t > e ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double labInvf(double ft) {
  constexpr double e = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  double ft3 = ft * ft * ft;
  // Testing the cube against e picks the same branch as labF did, because e is (6/29) cubed.
  return ft3 > e ? ft3 : (116 * ft - 16) / kappa;
}
}  // namespace

const Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};

// Computes m times v as a column vector, though v comes first in the arguments.
Vec3 multiply(const Vec3& v, const Mat3& m) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// -2.5 gives -2, where std::lround would give -3.
long roundHalfUp(double value) { return static_cast<long>(std::floor(value + 0.5)); }

double clampDouble(double low, double high, double value) { return std::min(high, std::max(low, value)); }

int signum(double value) { return value < 0 ? -1 : value == 0 ? 0 : 1; }

double sanitizeDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

double linearized(int component) {
  double normalized = component / 255.0;
  if (normalized <= 0.040449936) return normalized / 12.92 * 100.0;
  return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double linearComponent) {
  double normalized = linearComponent / 100.0;
  double value =
      normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  // The clamp absorbs linear values outside 0..100, such as the small overshoot the solver lets
  // through.
  return static_cast<int>(std::clamp<long>(roundHalfUp(value * 255.0), 0, 255));
}

std::uint32_t argbFromRgb(int red, int green, int blue) {
  // Components are masked, not clamped: 256 would wrap to 0.
  return 0xFF000000u | (std::uint32_t(red & 255) << 16) | (std::uint32_t(green & 255) << 8) |
         std::uint32_t(blue & 255);
}

std::uint32_t argbFromLinrgb(const Vec3& linrgb) {
  return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

std::uint32_t argbFromXyz(double x, double y, double z) {
  return argbFromLinrgb(multiply({x, y, z}, kXyzToSrgb));
}

Vec3 xyzFromArgb(std::uint32_t argb) {
  Vec3 linear = {linearized(int((argb >> 16) & 255)), linearized(int((argb >> 8) & 255)),
                 linearized(int(argb & 255))};
  return multiply(linear, kSrgbToXyz);
}

double yFromLstar(double lstar) { return 100.0 * labInvf((lstar + 16.0) / 116.0); }

double lstarFromY(double y) { return labF(y / 100.0) * 116.0 - 16.0; }

std::uint32_t argbFromLstar(double lstar) {
  // L* 50 gives Y of about 18.42 and so the grey 119, 119, 119.
  int component = delinearized(yFromLstar(lstar));
  return argbFromRgb(component, component, component);
}

double lstarFromArgb(std::uint32_t argb) { return 116.0 * labF(xyzFromArgb(argb)[1] / 100.0) - 16.0; }

}  // namespace quillon::seed
