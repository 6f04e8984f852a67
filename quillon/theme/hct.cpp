#include "quillon/theme/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quillon {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr Mat3 kSrgbToXyz = {{{0.41233895, 0.35762064, 0.18051042},
                              {0.2126, 0.7152, 0.0722},
                              {0.01932141, 0.11916382, 0.95034478}}};
constexpr Mat3 kXyzToSrgb = {{{3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
                              {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
                              {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}}};
constexpr Mat3 kXyzToCam16 = {{{0.401288, 0.650173, -0.051461},
                               {-0.250268, 1.204414, 0.045854},
                               {-0.002079, 0.048952, 0.953127}}};
constexpr Vec3 kWhitePoint = {95.047, 100.0, 108.883};

Vec3 mul(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

double linearized(int component) {
  const double n = component / 255.0;
  return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

int delinearized(double linear) {
  const double n = linear / 100.0;
  const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
  return std::clamp(int(std::lround(d * 255.0)), 0, 255);
}

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }
double labInvF(double ft) {
  const double ft3 = ft * ft * ft;
  return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}
double yFromTone(double tone) { return 100.0 * labInvF((tone + 16.0) / 116.0); }
double toneFromY(double y) { return 116.0 * labF(y / 100.0) - 16.0; }

double signum(double v) { return v < 0 ? -1.0 : v > 0 ? 1.0 : 0.0; }

struct ViewingConditions {
  double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
  Vec3 rgbD;

  static const ViewingConditions& standard() {
    static const ViewingConditions vc = make();
    return vc;
  }

  static ViewingConditions make() {
    const double adaptingLuminance = 200.0 / std::numbers::pi * yFromTone(50.0) / 100.0;
    const double surround = 2.0;
    const Vec3 rgbW = mul(kXyzToCam16, kWhitePoint);
    const double f = 0.8 + surround / 10.0;
    const double c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0) : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
    const double d = std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
    ViewingConditions vc{};
    vc.rgbD = {d * (100.0 / rgbW[0]) + 1.0 - d, d * (100.0 / rgbW[1]) + 1.0 - d, d * (100.0 / rgbW[2]) + 1.0 - d};
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.flRoot = std::pow(vc.fl, 0.25);
    vc.n = yFromTone(50.0) / kWhitePoint[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;
    vc.c = c;
    vc.nc = f;
    Vec3 rgbA;
    for (int i = 0; i < 3; ++i) {
      const double af = std::pow(vc.fl * vc.rgbD[size_t(i)] * rgbW[size_t(i)] / 100.0, 0.42);
      rgbA[size_t(i)] = 400.0 * af / (af + 27.13);
    }
    vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
    return vc;
  }
};

struct Cam {
  double hue, chroma, j;
};

Cam camFromXyz(const Vec3& xyz) {
  const ViewingConditions& vc = ViewingConditions::standard();
  const Vec3 rgbC = mul(kXyzToCam16, xyz);
  Vec3 rgbA;
  for (int i = 0; i < 3; ++i) {
    const double d = vc.rgbD[size_t(i)] * rgbC[size_t(i)];
    const double af = std::pow(vc.fl * std::abs(d) / 100.0, 0.42);
    rgbA[size_t(i)] = signum(d) * 400.0 * af / (af + 27.13);
  }
  const double a = (11.0 * rgbA[0] - 12.0 * rgbA[1] + rgbA[2]) / 11.0;
  const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
  const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
  const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;
  double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
  if (hue < 0) hue += 360.0;
  if (hue >= 360.0) hue -= 360.0;
  const double ac = p2 * vc.nbb;
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
  const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
  const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  const double t = p1 * std::hypot(a, b) / (u + 0.305);
  const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
  return {hue, alpha * std::sqrt(j / 100.0), j};
}

Vec3 xyzFromCam(double j, double chroma, double hue) {
  const ViewingConditions& vc = ViewingConditions::standard();
  const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(j / 100.0);
  const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
  const double hRad = hue * std::numbers::pi / 180.0;
  const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
  const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double p2 = ac / vc.nbb;
  const double hSin = std::sin(hRad), hCos = std::cos(hRad);
  const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
  const double a = gamma * hCos, b = gamma * hSin;
  const Vec3 rgbA = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0, (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                     (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
  Vec3 rgbF;
  for (int i = 0; i < 3; ++i) {
    const double v = rgbA[size_t(i)];
    const double base = std::max(0.0, 27.13 * std::abs(v) / (400.0 - std::abs(v)));
    rgbF[size_t(i)] = signum(v) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42) / vc.rgbD[size_t(i)];
  }
  return {1.86206786 * rgbF[0] - 1.01125463 * rgbF[1] + 0.14918677 * rgbF[2],
          0.38752654 * rgbF[0] + 0.62144744 * rgbF[1] - 0.00897398 * rgbF[2],
          -0.01584150 * rgbF[0] - 0.03412294 * rgbF[1] + 1.04996444 * rgbF[2]};
}

Color grayOfTone(double tone) {
  const int c = delinearized(yFromTone(tone));
  return Color::fromARGB(255, c, c, c);
}

// The colour of this hue and chroma whose luminance matches `y`, if it fits in sRGB.
bool solveAtChroma(double hue, double chroma, double y, Vec3& linearRgb) {
  // Luminance grows with J at a fixed hue and chroma, so J is found by bisection.
  double lo = 0.0, hi = 100.0;
  Vec3 xyz{};
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2.0;
    xyz = xyzFromCam(mid, chroma, hue);
    if (xyz[1] < y) lo = mid;
    else hi = mid;
  }
  xyz = xyzFromCam((lo + hi) / 2.0, chroma, hue);
  linearRgb = mul(kXyzToSrgb, xyz);
  constexpr double slack = 0.01;
  return std::all_of(linearRgb.begin(), linearRgb.end(), [](double v) { return v >= -slack && v <= 100.0 + slack; }) &&
         std::abs(xyz[1] - y) < 0.05;
}

}  // namespace

double toneOf(Color color) {
  const Vec3 xyz = mul(kSrgbToXyz, {linearized(color.red()), linearized(color.green()), linearized(color.blue())});
  return toneFromY(xyz[1]);
}

Hct Hct::fromColor(Color color) {
  const Vec3 xyz = mul(kSrgbToXyz, {linearized(color.red()), linearized(color.green()), linearized(color.blue())});
  const Cam cam = camFromXyz(xyz);
  return {cam.hue, cam.chroma, toneFromY(xyz[1])};
}

Color Hct::toColor() const {
  if (chroma < 1e-4 || tone <= 1e-4 || tone >= 100.0 - 1e-4) return grayOfTone(std::clamp(tone, 0.0, 100.0));
  const double y = yFromTone(tone);
  Vec3 rgb{};
  if (!solveAtChroma(hue, chroma, y, rgb)) {
    // The largest chroma that still fits, by bisection between grey and the asked chroma.
    double lo = 0.0, hi = chroma;
    Vec3 best{};
    bool found = false;
    for (int i = 0; i < 24; ++i) {
      const double mid = (lo + hi) / 2.0;
      Vec3 candidate{};
      if (solveAtChroma(hue, mid, y, candidate)) {
        lo = mid;
        best = candidate;
        found = true;
      } else {
        hi = mid;
      }
    }
    if (!found) return grayOfTone(tone);
    rgb = best;
  }
  return Color::fromARGB(255, delinearized(rgb[0]), delinearized(rgb[1]), delinearized(rgb[2]));
}

}  // namespace quillon
