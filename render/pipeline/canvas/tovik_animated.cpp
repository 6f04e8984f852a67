/*
 * Moves a variable from its shown value to a new target over a set duration. publishResting sets
 * the baseline, onSourceChanged records a pending target, arm turns that into a run with a start
 * time, and tick writes a value per call until the duration has passed. currentValue_ is the last
 * value produced and targetValue_ the end of the latest run; pendingTarget_ counts only while
 * hasPending_ is set. Both modes share this path and differ only in what readSource returns.
 */
#include "render/pipeline/canvas/tovik_animated.h"

#include <algorithm>
#include <cmath>

#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "render/pipeline/canvas/tovik_value_lerp.h"

namespace tovik::render {

using language::TovikValue;

// The driver spans 0..1 because it supplies an eased fraction, not the value itself; "from" and
// "to" come in through controllerTarget. The later initialisers read params_, so it must be
// non-null and stay declared before driver_, durationMs_ and controllerMode_.
TovikAnimated::TovikAnimated(language::TovikSubscribeVariablePtr variable, TovikParamsPtr params,
                             std::vector<TovikListenablePtr> listenables)
    : variable_(std::move(variable)),
      params_(std::move(params)),
      listenables_(std::move(listenables)),
      driver_(0.0, 1.0, curveByName(params_->get<std::optional<std::string>>("curve"))),
      durationMs_(static_cast<double>(params_->get<std::int64_t>("duration", 400))),
      controllerMode_((*params_)["of"].isNone()) {}

double TovikAnimated::from() const { return params_->get<double>("from", 0.0); }
double TovikAnimated::to() const { return params_->get<double>("to", 1.0); }

TovikValue TovikAnimated::readSource() const {
  if (controllerMode_) return TovikValue(controllerTarget(TovikParams::resolve((*params_)["controller"])));
  return TovikParams::resolve((*params_)["of"]);
}

// Turns a command into the value to move to, so that controller mode can run through the same
// target logic as "of".
double TovikAnimated::controllerTarget(const TovikValue& command) const {
  const double lo = from();
  const double hi = to();
  const double held = currentValue_.isNumber() ? currentValue_.asDouble() : lo;
  if (command.isNumber()) {
    const double n = command.asDouble();
    if (std::isnan(n)) return held;
    // "from" may be greater than "to", but std::clamp needs ordered bounds. With from 100 and to
    // 20, the number 150 gives 100.
    return std::clamp(n, std::min(lo, hi), std::max(lo, hi));
  }
  if (command.isText()) {
    const std::string& word = command.asText();
    if (word == "forward" || word == "fromStartToEnd") return hi;
    if (word == "reverse" || word == "fromEndToStart" || word == "reset") return lo;
  }
  // "stop", "pause", unknown words and a missing command hold the value. Stopped at 4 on the way
  // to 10, the new target is 4, and arm then starts a run from 4 to 4, which stands still.
  return held;
}

void TovikAnimated::publishResting() {
  if (published_) return;
  published_ = true;
  // Controller mode rests at "from" whatever the command says, so a "forward" already present
  // still differs from the target and starts a run at the next onSourceChanged. An "of" source
  // rests at its own value and needs no first run.
  const TovikValue resting = controllerMode_ ? TovikValue(from()) : readSource();
  targetValue_ = resting;
  currentValue_ = resting;
  write(resting);
}

bool TovikAnimated::onSourceChanged() {
  TovikValue source = readSource();
  // Compared with the target, not the shown value, so a notification that changes nothing doesn't
  // restart a run. Once a target is pending, the newest source replaces it even if it equals the
  // old target.
  if (deepEqualValue(source, targetValue_) && !hasPending_) return false;
  pendingTarget_ = std::move(source);
  hasPending_ = true;
  return true;
}

void TovikAnimated::arm(double nowMs) {
  if (!hasPending_) return;
  // Starting from the shown value keeps a retargeted run from jumping: a move from 0 to 100
  // interrupted at 40 goes on from 40. With no earlier value the run starts at its own target.
  if (!currentValue_.isNone()) startValue_ = currentValue_;
  else if (!targetValue_.isNone()) startValue_ = targetValue_;
  else startValue_ = pendingTarget_;
  targetValue_ = pendingTarget_;
  startMs_ = nowMs;
  hasPending_ = false;
  isRunning_ = true;
}

bool TovikAnimated::tick(double nowMs) {
  if (!isRunning_) return false;
  if (!variable_) {
    isRunning_ = false;
    return false;
  }
  // A start at 1000 ms, a duration of 400 and a time of 1100 give t = 0.25. A duration of zero or
  // less finishes on the first tick.
  const double t = durationMs_ > 0 ? (nowMs - startMs_) / durationMs_ : 1.0;
  if (t < 1) {
    currentValue_ = interpolate(startValue_, targetValue_, driver_.outputFor(std::clamp(t, 0.0, 1.0)));
    write(currentValue_);
    return true;
  }
  // The end takes the target itself instead of interpolating at 1, so rounding, the curve or a
  // "lerp" callback can't leave the variable beside it.
  currentValue_ = targetValue_;
  write(currentValue_);
  isRunning_ = false;
  return false;
}

TovikValue TovikAnimated::interpolate(const TovikValue& from, const TovikValue& to, double t) const {
  // A "lerp" callback replaces the built-in interpolation and receives the eased fraction as "t",
  // not the elapsed one.
  if (auto lerp = (*params_)["lerp"].objectAs<language::TovikCallbackVariable>()) {
    auto arguments = std::make_shared<language::TovikMap>();
    arguments->set(TovikValue("from"), from);
    arguments->set(TovikValue("to"), to);
    arguments->set(TovikValue("t"), TovikValue(t));
    return lerp->call(arguments);
  }
  return lerpDynamic(from, to, t);
}

void TovikAnimated::write(const TovikValue& value) const {
  // A member variable reads a path of another one: writing it would not move the source.
  if (!variable_ || dynamic_cast<const language::TovikMemberSubscribeVariable*>(variable_.get())) return;
  if (variable_->value() == value) return;
  variable_->setValueWithoutNotify(value);
}

void TovikAnimated::paintBracketed(quillon::PaintingContext&, quillon::Offset, quillon::Size,
                                   const std::function<void()>& paintChild) {
  paintChild();
}

}  // namespace tovik::render
