#include "quillon/transitions/animation.h"

#include <algorithm>

namespace quillon {

CurveRef curveRef(CurveKind kind) {
  // The named curves live for the whole process; the reference only borrows them.
  return CurveRef(&curveFor(kind), [](const Curve*) {});
}

namespace {

class OwningInterval : public Curve {
 public:
  OwningInterval(double begin, double end, CurveRef curve) : curve_(std::move(curve)), interval_(begin, end, *curve_) {}
  double transform(double t) const override { return interval_.transform(t); }

 private:
  CurveRef curve_;
  Interval interval_;
};

}  // namespace

CurveRef intervalCurve(double begin, double end, CurveRef curve) {
  return std::make_shared<OwningInterval>(begin, end, curve ? std::move(curve) : curveRef(CurveKind::linear));
}

CurvedAnimationOf::CurvedAnimationOf(AnimationRef<double> parent, CurveRef curve, CurveRef reverseCurve)
    : parent_(std::move(parent)), curve_(std::move(curve)), reverseCurve_(std::move(reverseCurve)) {}

double CurvedAnimationOf::value() const {
  const double t = parent_->value();
  const bool back = parent_->status() == AnimationStatus::reverse && reverseCurve_;
  const Curve* curve = back ? reverseCurve_.get() : curve_.get();
  // The ends stay exact whatever the curve, so finished animations sit on their targets.
  if (!curve || t <= 0.0 || t >= 1.0) return t;
  return curve->transform(t);
}

}  // namespace quillon
