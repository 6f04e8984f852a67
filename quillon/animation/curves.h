#pragma once

#include <string_view>

#include "quillon/foundation/geometry.h"

namespace quillon {

// An easing curve: maps t in [0, 1] to progress, with transform(0) == 0 and transform(1) == 1.
class Curve {
 public:
  virtual ~Curve() = default;
  virtual double transform(double t) const = 0;
};

// The standard named curves, in one table. The order is the table order used wherever the
// curves are named (the style value words keep the same order).
enum class CurveKind {
  linear, decelerate, fastLinearToSlowEaseIn, fastEaseInToSlowEaseOut, ease, easeIn, easeInToLinear, easeInSine,
  easeInQuad, easeInCubic, easeInQuart, easeInQuint, easeInExpo, easeInCirc, easeInBack, easeOut, linearToEaseOut,
  easeOutSine, easeOutQuad, easeOutCubic, easeOutQuart, easeOutQuint, easeOutExpo, easeOutCirc, easeOutBack,
  easeInOut, easeInOutSine, easeInOutQuad, easeInOutCubic, easeInOutCubicEmphasized, easeInOutQuart, easeInOutQuint,
  easeInOutExpo, easeInOutCirc, easeInOutBack, fastOutSlowIn, slowMiddle, bounceIn, bounceOut, bounceInOut,
  elasticIn, elasticOut, elasticInOut,
};
inline constexpr int kCurveKindCount = 43;

// The shared curve object of a kind.
const Curve& curveFor(CurveKind kind);
std::string_view curveName(CurveKind kind);

// A cubic Bézier from (0,0) to (1,1) with control points (a,b) and (c,d).
class Cubic : public Curve {
 public:
  constexpr Cubic(double a, double b, double c, double d) : a_(a), b_(b), c_(c), d_(d) {}
  double transform(double t) const override;

 private:
  double a_, b_, c_, d_;
};

// Two cubics joined at a midpoint: the first from (0,0) to `midpoint` with controls a1, b1,
// the second on to (1,1) with controls a2, b2.
class ThreePointCubic : public Curve {
 public:
  ThreePointCubic(Offset a1, Offset b1, Offset midpoint, Offset a2, Offset b2)
      : a1_(a1), b1_(b1), mid_(midpoint), a2_(a2), b2_(b2) {}
  double transform(double t) const override;

 private:
  Offset a1_, b1_, mid_, a2_, b2_;
};

// The curve applied only inside [begin, end]; 0 before, 1 after.
class Interval : public Curve {
 public:
  Interval(double begin, double end, const Curve& curve);
  double transform(double t) const override;

 private:
  double begin_, end_;
  const Curve& curve_;
};

class FlippedCurve : public Curve {
 public:
  explicit FlippedCurve(const Curve& curve) : curve_(curve) {}
  double transform(double t) const override { return 1.0 - curve_.transform(1.0 - t); }

 private:
  const Curve& curve_;
};

}  // namespace quillon
