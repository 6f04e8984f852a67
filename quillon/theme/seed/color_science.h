#pragma once

#include <array>
#include <cstdint>

namespace quillon::seed {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// sRGB and CIE helpers of the seed colour algorithm. Linear components are on a 0..100 scale,
// as the perceptual model expects.
Vec3 multiply(const Vec3& v, const Mat3& m);
double linearized(int component);
int delinearized(double linearComponent);
std::uint32_t argbFromRgb(int red, int green, int blue);
std::uint32_t argbFromLinrgb(const Vec3& linrgb);
std::uint32_t argbFromXyz(double x, double y, double z);
Vec3 xyzFromArgb(std::uint32_t argb);
std::uint32_t argbFromLstar(double lstar);
double lstarFromArgb(std::uint32_t argb);
double yFromLstar(double lstar);
double lstarFromY(double y);
double sanitizeDegrees(double degrees);
double clampDouble(double low, double high, double value);
int signum(double value);
// Rounds halves upwards, as the published algorithm does.
long roundHalfUp(double value);

extern const Mat3 kSrgbToXyz;
extern const Vec3 kWhitePointD65;

}  // namespace quillon::seed
