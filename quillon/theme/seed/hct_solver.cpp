/*
 * Finds the sRGB colour for a hue, chroma and tone. Newton's method is tried first; it reports
 * failure with 0 when the colour leaves the RGB cube. The fallback then keeps hue and luminance
 * and gives up chroma: it cuts the cube with the plane of that luminance, finds the boundary
 * segment that brackets the hue and bisects it down to 8-bit steps. Hues are in radians inside,
 * and linear components run from 0 to 100.
 */
#include "quillon/theme/seed/hct_solver.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "quillon/theme/seed/color_science.h"
#include "quillon/theme/seed/viewing_conditions.h"

namespace quillon::seed {

namespace {

constexpr double kPi = std::numbers::pi;

// Goes from linear RGB straight to the input of chromaticAdaptation. hueOf applies no viewing
// conditions of its own, so the matrix must already contain them and has to agree with
// ViewingConditions::standard().
const Mat3 kScaledDiscountFromLinrgb = {{
    {0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
    {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
    {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076},
}};

// The inverse of the matrix above, used on the way back in findResultByJ.
const Mat3 kLinrgbFromScaledDiscount = {{
    {1373.2198709594231, -1100.4251190754821, -7.278681089101213},
    {-271.815969077903, 559.6580465940733, -32.46047482791194},
    {1.9622899599665666, -57.173814538844006, 308.7233197812385},
}};

const Vec3 kYFromLinrgb = {0.2126, 0.7152, 0.0722};

// Linear values (0..100) half-way between consecutive 8-bit sRGB values: where a rounded
// component changes.
const std::array<double, 255>& criticalPlanes() {
  // Computed once, on the first call. Entry i is the border between the 8-bit values i and i + 1.
  static const std::array<double, 255> planes = [] {
    std::array<double, 255> result{};
    for (int i = 0; i < 255; ++i) {
      double normalized = (i + 0.5) / 255.0;
      result[i] = 100.0 * (normalized <= 0.040449936 ? normalized / 12.92
                                                     : std::pow((normalized + 0.055) / 1.055, 2.4));
    }
    return result;
  }();
  return planes;
}

// The added four turns make the argument positive for angles above -8 pi, so fmod lands in 0 to 2
// pi: -pi/2 becomes 1.5 pi.
double sanitizeRadians(double angle) { return std::fmod(angle + kPi * 8, kPi * 2); }

// Like delinearized() but neither rounded nor clamped, since the plane search needs the fraction.
double trueDelinearized(double component) {
  double normalized = component / 100.0;
  double value =
      normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return value * 255.0;
}

double chromaticAdaptation(double component) {
  double af = std::pow(std::abs(component), 0.42);
  return signum(component) * 400.0 * af / (af + 27.13);
}

double hueOf(const Vec3& linrgb) {
  Vec3 scaled = multiply(linrgb, kScaledDiscountFromLinrgb);
  double rA = chromaticAdaptation(scaled[0]);
  double gA = chromaticAdaptation(scaled[1]);
  double bA = chromaticAdaptation(scaled[2]);
  double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
  double b = (rA + gA - 2.0 * bA) / 9.0;
  return std::atan2(b, a);
}

// True when turning upwards from a meets b before c, also across the wrap. In degrees, from 350 to
// 30 it holds for 10 (20 < 40) but not for 40 (50 < 40).
bool areInCyclicOrder(double a, double b, double c) {
  return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

// Divides by target - source, so the two must differ; bisectToLimit skips an axis on which they
// are equal.
double intercept(double source, double mid, double target) { return (mid - source) / (target - source); }

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target) {
  return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
          source[2] + (target[2] - source[2]) * t};
}

// The point on the line from source to target whose given axis has this coordinate.
Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
  return lerpPoint(source, intercept(source[axis], coordinate, target[axis]), target);
}

bool isBounded(double x) { return 0.0 <= x && x <= 100.0; }

// The nth of the 12 edges of the RGB cube, cut by the plane of luminance y; nothing when the
// cut falls outside the cube.
std::optional<Vec3> nthVertex(double y, int n) {
  double kR = kYFromLinrgb[0], kG = kYFromLinrgb[1], kB = kYFromLinrgb[2];
  // Edges 0-3 run along red, 4-7 along green and 8-11 along blue; n picks the ends of the other
  // two axes. For y = 50, edge 4 fixes b = r = 0 and gives g of about 69.9, while edge 2 fixes g =
  // 100, needs a negative r and is dropped.
  double coordA = n % 4 <= 1 ? 0.0 : 100.0;
  double coordB = n % 2 == 0 ? 0.0 : 100.0;
  if (n < 4) {
    double g = coordA, b = coordB, r = (y - g * kG - b * kB) / kR;
    if (isBounded(r)) return Vec3{r, g, b};
  } else if (n < 8) {
    double b = coordA, r = coordB, g = (y - r * kR - b * kB) / kG;
    if (isBounded(g)) return Vec3{r, g, b};
  } else {
    double r = coordA, g = coordB, b = (y - r * kR - g * kG) / kB;
    if (isBounded(b)) return Vec3{r, g, b};
  }
  return std::nullopt;
}

// Narrows an arc of hues around the target, one cube vertex at a time. If no edge is cut, both
// ends stay at -1; solveHctToArgb answers the extreme tones earlier.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
  Vec3 left{-1, -1, -1}, right = left;
  double leftHue = 0, rightHue = 0;
  bool initialized = false, uncut = true;
  for (int n = 0; n < 12; ++n) {
    auto mid = nthVertex(y, n);
    if (!mid) continue;
    double midHue = hueOf(*mid);
    if (!initialized) {
      left = right = *mid;
      leftHue = rightHue = midHue;
      initialized = true;
      continue;
    }
    // With one vertex known, left equals right and the arc is empty, so the second vertex has to
    // be let in without the test.
    if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
      uncut = false;
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = *mid;
        rightHue = midHue;
      } else {
        left = *mid;
        leftHue = midHue;
      }
    }
  }
  return {left, right};
}

Vec3 midpoint(const Vec3& a, const Vec3& b) {
  return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

int criticalPlaneBelow(double x) { return static_cast<int>(std::floor(x - 0.5)); }
int criticalPlaneAbove(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

Vec3 bisectToLimit(double y, double targetHue) {
  auto [left, right] = bisectToSegment(y, targetHue);
  double leftHue = hueOf(left);
  for (int axis = 0; axis < 3; ++axis) {
    if (left[axis] == right[axis]) continue;
    int lPlane, rPlane;
    if (left[axis] < right[axis]) {
      // The planes are rounded outwards to enclose the segment: 12.3 takes plane 11, at 11.5, and
      // a right end of 20.3 takes plane 20, at 20.5.
      lPlane = criticalPlaneBelow(trueDelinearized(left[axis]));
      rPlane = criticalPlaneAbove(trueDelinearized(right[axis]));
    } else {
      lPlane = criticalPlaneAbove(trueDelinearized(left[axis]));
      rPlane = criticalPlaneBelow(trueDelinearized(right[axis]));
    }
    // The planes are at most 256 apart (-1 to 255), so eight halvings reach neighbours. The middle
    // lies strictly between them, which keeps the index within 0..254.
    for (int i = 0; i < 8; ++i) {
      if (std::abs(rPlane - lPlane) <= 1) break;
      int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
      Vec3 mid = setCoordinate(left, criticalPlanes()[mPlane], right, axis);
      double midHue = hueOf(mid);
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rPlane = mPlane;
      } else {
        left = mid;
        // leftHue must move with left, as the next test measures from it; the hue of right is
        // never needed.
        leftHue = midHue;
        lPlane = mPlane;
      }
    }
  }
  return midpoint(left, right);
}

double inverseChromaticAdaptation(double adapted) {
  double adaptedAbs = std::abs(adapted);
  // A magnitude above 400 makes the quotient negative, and the clamp to 0 keeps pow from returning
  // NaN.
  double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
  return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Newton's method on J for the exact colour; 0 when it lies outside sRGB.
std::uint32_t findResultByJ(double hueRadians, double chroma, double y) {
  // A starting guess for J, refined below; y = 100 starts at 110.
  double j = std::sqrt(y) * 11.0;
  const ViewingConditions& vc = ViewingConditions::standard();
  double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
  double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  double hSin = std::sin(hueRadians);
  double hCos = std::cos(hueRadians);
  for (int round = 0; round < 5; ++round) {
    double jNormalized = j / 100.0;
    // Guards the division when j is 0.
    double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
    double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
    double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
    double p2 = ac / vc.nbb;
    // The hue is fixed, so a and b are one length along its direction; gamma is that length.
    double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
    double a = gamma * hCos;
    double b = gamma * hSin;
    double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
    double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
    double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
    Vec3 scaled = {inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                   inverseChromaticAdaptation(bA)};
    Vec3 linrgb = multiply(scaled, kLinrgbFromScaledDiscount);
    if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0) return 0;
    double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
    if (fnj <= 0) return 0;
    // The last round accepts what it has. The slack above 100 allows for numeric error, and
    // delinearized() clamps it away.
    if (round == 4 || std::abs(fnj - y) < 0.002) {
      if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) return 0;
      return argbFromLinrgb(linrgb);
    }
    // A Newton step that treats luminance as proportional to j squared, which makes the slope 2 *
    // fnj / j.
    j = j - (fnj - y) * j / (2 * fnj);
  }
  return 0;
}

}  // namespace

std::uint32_t solveHctToArgb(double hueDegrees, double chroma, double lstar) {
  // Without chroma the hue has no meaning, and near black or white nothing but grey fits, so the
  // tone alone decides. This also keeps y = 0 and y = 100 away from the searches.
  if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999) return argbFromLstar(lstar);
  hueDegrees = sanitizeDegrees(hueDegrees);
  double hueRadians = hueDegrees / 180 * kPi;
  double y = yFromLstar(lstar);
  // 0 is free to mean failure because argbFromRgb sets the alpha bits in its results.
  if (std::uint32_t exact = findResultByJ(hueRadians, chroma, y); exact != 0) return exact;
  return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

}  // namespace quillon::seed
