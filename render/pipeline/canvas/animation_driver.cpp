/*
 * Converts both ways between progress and a number range. outputFor turns progress into an eased
 * value, while apply turns a document command into a controller position or a run. The driver
 * holds no progress of its own: apply leaves that in the controller it is given. curveByName
 * supplies curves by name and also fills in for a null curve in the constructor, so outputFor can
 * use curve_ without a check.
 */
#include "render/pipeline/canvas/animation_driver.h"

#include <algorithm>
#include <cmath>

#include "quillon/animation/animation_controller.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

AnimationDriver::AnimationDriver(double begin, double end, quillon::CurveRef curve)
    : begin_(begin), end_(end), curve_(curve ? std::move(curve) : curveByName(std::nullopt)) {}

// Only t is clamped, not the result: a curve that returns values beyond 0..1 carries the output
// past begin or end.
double AnimationDriver::outputFor(double t) const {
  return begin_ + (end_ - begin_) * curve_->transform(std::clamp(t, 0.0, 1.0));
}

void AnimationDriver::apply(quillon::AnimationController& controller, const language::TovikValue& command) const {
  if (command.isNumber()) {
    const double n = command.asDouble();
    // std::clamp would let a NaN through to the controller, so it is dropped here, as are
    // infinities.
    if (!std::isfinite(n)) return;
    const double d = end_ - begin_;
    // The place is linear, without the curve: in 10..30 the number 15 gives (15 - 10) / 20 = 0.25.
    // A range narrower than 1e-9 can't be divided by, so n itself is then taken as the progress.
    const double target = std::abs(d) >= 1e-9 ? (n - begin_) / d : n;
    controller.animateTo(std::clamp(target, 0.0, 1.0));
    return;
  }
  if (!command.isText()) return;
  const std::string& word = command.asText();
  if (word == "forward") {
    controller.forward();
  } else if (word == "reverse") {
    controller.reverse();
  } else if (word == "stop" || word == "pause") {
    controller.stop();
  } else if (word == "reset") {
    controller.stop();
    controller.setValue(0.0);
  } else if (word == "fromStartToEnd") {
    controller.forward(0.0);
  } else if (word == "fromEndToStart") {
    controller.reverse(1.0);
  }
}

quillon::CurveRef curveByName(const std::optional<std::string>& name) {
  if (!name) return quillon::curveRef(quillon::CurveKind::easeOut);
  const TovikCurve parsed = TovikValueParser::parseCurve(*name);
  // A linear result for any name other than "linear" is taken as an unknown name, so the text has
  // to be compared as well as the parsed value.
  if (parsed == TovikCurve::linear && *name != "linear") return quillon::curveRef(quillon::CurveKind::easeOut);
  // The parser's words keep the toolkit's table order.
  return quillon::curveRef(static_cast<quillon::CurveKind>(static_cast<int>(parsed)));
}

}  // namespace tovik::render
