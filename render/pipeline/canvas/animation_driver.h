#pragma once

// Maps progress through a curve onto a number range, and turns document commands into moves of
// an animation controller. Shared by the canvas `*Animated` and the `Animated` data element.

#include <optional>
#include <string>

#include "language/values/tovik_value.h"
#include "quillon/transitions/animation.h"

namespace quillon {
class AnimationController;
}

namespace tovik::render {

class AnimationDriver {
 public:
  AnimationDriver(double begin, double end, quillon::CurveRef curve);

  double begin() const { return begin_; }
  double end() const { return end_; }
  const quillon::CurveRef& curve() const { return curve_; }

  // begin + (end - begin) × curve(t clamped to 0..1).
  double outputFor(double t) const;
  // A number moves the controller to its place in begin..end; the command texts run, stop or
  // reset it; anything else does nothing.
  void apply(quillon::AnimationController& controller, const language::TovikValue& command) const;

 private:
  double begin_;
  double end_;
  quillon::CurveRef curve_;
};

// The curve the value parser reads from the name. No name, or one the parser does not know,
// eases out rather than running linearly.
quillon::CurveRef curveByName(const std::optional<std::string>& name);

}  // namespace tovik::render
