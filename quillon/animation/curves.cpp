/*
 * Turns a time fraction into eased progress, either by closed formulas or by solving Bézier curves
 * numerically. curveFor builds its shared curve objects on first use and returns references to
 * them through a table indexed by CurveKind; curveName reads a second table kept in the same
 * order. Formula curves go through FunctionCurve, which pins the two ends, while ThreePointCubic
 * rescales either half to a plain Cubic and Interval rescales time before passing it to another
 * curve. The curve objects hold no changing state, so one object can serve many animations at
 * once.
 */
#include "quillon/animation/curves.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quillon {
namespace {

constexpr double kPi = std::numbers::pi;

// One coordinate of a Bézier whose end points are 0 and 1, so only the two control coordinates a
// and b are passed. Cubic calls it for x and for y with the same m. With a = 0.42, b = 1 and m =
// 0.5 it gives 0.1575 + 0.375 + 0.125 = 0.6575.
double evaluateCubic(double a, double b, double m) { return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m; }

// Four parabolas, the later three shifted sideways and raised. They meet at 1 because 7.5625 is
// 2.75 squared: at the first seam t = 1 / 2.75 gives 1, and the second piece starts there with an
// offset of -0.5 / 2.75, giving 0.25 + 0.75 = 1. Changing one constant alone opens a jump at a
// seam.
double bounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

constexpr double kElasticPeriod = 0.4;

double elasticIn(double t) {
  // A quarter period of phase puts the sine at -1 when the shifted t is 0, so the curve lands on
  // exactly 1 at the end.
  const double s = kElasticPeriod / 4;
  t -= 1;
  return -std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod);
}
double elasticOut(double t) {
  const double s = kElasticPeriod / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}
double elasticInOut(double t) {
  const double s = kElasticPeriod / 4;
  // Maps the input to -1..1 so that the two halves share one formula shape; both approach 0.5 in
  // the middle.
  t = 2 * t - 1;
  if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod);
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) * 0.5 + 1;
}

// Adapts a plain function to Curve. It takes a function pointer, so the lambdas passed to it must
// not capture anything.
class FunctionCurve : public Curve {
 public:
  explicit FunctionCurve(double (*f)(double)) : f_(f) {}
  double transform(double t) const override {
    // The ends are pinned because a formula may miss them slightly: elasticIn(0) is about -0.001
    // and elasticOut(1) about 1.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return f_(t);
  }

 private:
  double (*f_)(double);
};

}  // namespace

double Cubic::transform(double t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Find the parameter whose x is t by bisection, then read y there.
  double start = 0, end = 1;
  // Halving works only while x rises with the parameter, which control x values within 0..1
  // guarantee. The y controls are free, so the result may leave 0..1, as with a negative b. Sixty
  // halvings bound the work if the tolerance is never met.
  for (int i = 0; i < 60; ++i) {
    const double mid = (start + end) / 2;
    const double x = evaluateCubic(a_, c_, mid);
    if (std::abs(t - x) < 1e-9) return evaluateCubic(b_, d_, mid);
    if (x < t) start = mid;
    else end = mid;
  }
  return evaluateCubic(b_, d_, (start + end) / 2);
}

double ThreePointCubic::transform(double t) const {
  const double ax = a1_.dx, ay = a1_.dy, bx = b1_.dx, by = b1_.dy, mx = mid_.dx, my = mid_.dy, cx = a2_.dx, cy = a2_.dy,
               dx = b2_.dx, dy = b2_.dy;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Both halves are stretched to a unit square, solved there and scaled back. With a midpoint of
  // (0.166666, 0.4), t = 0.083333 becomes 0.5 in the first half and the result is multiplied by
  // 0.4. The midpoint's y must lie strictly between 0 and 1, since the control points are divided
  // by its distance from either end.
  if (t < mx) {
    const double sx = mx, sy = my;
    return Cubic(ax / sx, ay / sy, bx / sx, by / sy).transform(t / sx) * sy;
  }
  // At t == mx the inner curve is asked for 0 and returns 0, so the result is exactly my and the
  // halves join. Here t < 1 and t >= mx, so sx is above zero.
  const double sx = 1 - mx, sy = 1 - my;
  return Cubic((cx - mx) / sx, (cy - my) / sy, (dx - mx) / sx, (dy - my) / sy).transform((t - mx) / sx) * sy + my;
}

// Keeps a reference to the curve, which must therefore outlive the interval; those from curveFor
// do.
Interval::Interval(double begin, double end, const Curve& curve) : begin_(begin), end_(end), curve_(curve) {}

double Interval::transform(double t) const {
  if (t <= begin_) return 0;
  if (t >= end_) return 1;
  // With begin 0.5 and end 1, t = 0.75 asks the inner curve for 0.5. Equal bounds never reach this
  // division, because one of the two returns above has already taken t.
  return curve_.transform((t - begin_) / (end_ - begin_));
}

const Curve& curveFor(CurveKind kind) {
  static const FunctionCurve linear([](double t) { return t; });
  static const FunctionCurve decelerate([](double t) { return 1 - (1 - t) * (1 - t); });
  static const FunctionCurve easeInSine([](double t) { return 1 - std::cos(t * kPi / 2); });
  static const FunctionCurve easeOutSine([](double t) { return std::sin(t * kPi / 2); });
  static const FunctionCurve bounceIn([](double t) { return 1 - bounce(1 - t); });
  static const FunctionCurve bounceOut([](double t) { return bounce(t); });
  // Runs the two bounces at double speed and half height: t = 0.25 uses bounce(0.5) for the lower
  // half, t = 0.75 uses bounce(0.5) for the upper.
  static const FunctionCurve bounceInOut([](double t) { return t < 0.5 ? (1 - bounce(1 - 2 * t)) * 0.5 : bounce(2 * t - 1) * 0.5 + 0.5; });
  static const FunctionCurve elIn(elasticIn);
  static const FunctionCurve elOut(elasticOut);
  static const FunctionCurve elInOut(elasticInOut);
  static const ThreePointCubic emphasized({0.05, 0}, {0.133333, 0.06}, {0.166666, 0.4}, {0.208333, 0.82}, {0.25, 1});
  static const ThreePointCubic fastEaseInToSlowEaseOut({0.056, 0.024}, {0.108, 0.3085}, {0.198, 0.541}, {0.3655, 1.0},
                                                       {0.5465, 0.989});
  static const Cubic easeIn(0.42, 0.0, 1.0, 1.0), easeInToLinear(0.67, 0.03, 0.65, 0.09),
      linearToEaseOut(0.35, 0.91, 0.33, 0.97);
  // Filled once, after the curves above exist; the lambda can name them without capturing because
  // they are static.
  static const std::array<const Curve*, kCurveKindCount> table = [] {
    static const Cubic fastLinearToSlowEaseIn(0.18, 1.0, 0.04, 1.0),
        ease(0.25, 0.1, 0.25, 1.0), easeInQuad(0.26, 0.0, 0.6, 0.2), easeInCubic(0.55, 0.055, 0.675, 0.19),
        easeInQuart(0.895, 0.03, 0.685, 0.22), easeInQuint(0.755, 0.05, 0.855, 0.06), easeInExpo(0.95, 0.05, 0.795, 0.035),
        easeInCirc(0.6, 0.04, 0.98, 0.335), easeInBack(0.6, -0.28, 0.735, 0.045), easeOut(0.0, 0.0, 0.58, 1.0),
        easeOutQuad(0.25, 0.46, 0.45, 0.94), easeOutCubic(0.215, 0.61, 0.355, 1.0), easeOutQuart(0.165, 0.84, 0.44, 1.0),
        easeOutQuint(0.23, 1.0, 0.32, 1.0), easeOutExpo(0.19, 1.0, 0.22, 1.0), easeOutCirc(0.075, 0.82, 0.165, 1.0),
        easeOutBack(0.175, 0.885, 0.32, 1.275), easeInOut(0.42, 0.0, 0.58, 1.0), easeInOutSine(0.445, 0.05, 0.55, 0.95),
        easeInOutQuad(0.455, 0.03, 0.515, 0.955), easeInOutCubic(0.645, 0.045, 0.355, 1.0),
        easeInOutQuart(0.77, 0.0, 0.175, 1.0), easeInOutQuint(0.86, 0.0, 0.07, 1.0), easeInOutExpo(1.0, 0.0, 0.0, 1.0),
        easeInOutCirc(0.785, 0.135, 0.15, 0.86), easeInOutBack(0.68, -0.55, 0.265, 1.55), fastOutSlowIn(0.4, 0.0, 0.2, 1.0),
        slowMiddle(0.15, 0.85, 0.85, 0.15);
    // The position is the CurveKind value, so a new kind must be inserted at the same place here,
    // in the enum and in curveName, and kCurveKindCount raised. A list that is too short still
    // compiles and leaves null pointers at its end.
    return std::array<const Curve*, kCurveKindCount>{
        &linear, &decelerate, &fastLinearToSlowEaseIn, &fastEaseInToSlowEaseOut, &ease, &easeIn, &easeInToLinear,
        &easeInSine, &easeInQuad, &easeInCubic, &easeInQuart, &easeInQuint, &easeInExpo, &easeInCirc, &easeInBack,
        &easeOut, &linearToEaseOut, &easeOutSine, &easeOutQuad, &easeOutCubic, &easeOutQuart, &easeOutQuint,
        &easeOutExpo, &easeOutCirc, &easeOutBack, &easeInOut, &easeInOutSine, &easeInOutQuad, &easeInOutCubic,
        &emphasized, &easeInOutQuart, &easeInOutQuint, &easeInOutExpo, &easeInOutCirc, &easeInOutBack, &fastOutSlowIn,
        &slowMiddle, &bounceIn, &bounceOut, &bounceInOut, &elIn, &elOut, &elInOut};
  }();
  // The kind is not range checked, so it must be a declared enumerator.
  return *table[static_cast<int>(kind)];
}

std::string_view curveName(CurveKind kind) {
  static constexpr std::array<std::string_view, kCurveKindCount> names = {
      "linear", "decelerate", "fastLinearToSlowEaseIn", "fastEaseInToSlowEaseOut", "ease", "easeIn", "easeInToLinear",
      "easeInSine", "easeInQuad", "easeInCubic", "easeInQuart", "easeInQuint", "easeInExpo", "easeInCirc", "easeInBack",
      "easeOut", "linearToEaseOut", "easeOutSine", "easeOutQuad", "easeOutCubic", "easeOutQuart", "easeOutQuint",
      "easeOutExpo", "easeOutCirc", "easeOutBack", "easeInOut", "easeInOutSine", "easeInOutQuad", "easeInOutCubic",
      "easeInOutCubicEmphasized", "easeInOutQuart", "easeInOutQuint", "easeInOutExpo", "easeInOutCirc", "easeInOutBack",
      "fastOutSlowIn", "slowMiddle", "bounceIn", "bounceOut", "bounceInOut", "elasticIn", "elasticOut", "elasticInOut"};
  return names[static_cast<int>(kind)];
}

}  // namespace quillon
