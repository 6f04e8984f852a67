#include "scroll/animation/scroll_animator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "scroll/trace/scroll_trace.h"

namespace tovik::scroll {

namespace {

double scrollAnimSeconds(quillon::FrameDuration d) { return std::chrono::duration<double>(d).count(); }

double scrollAnimCurveSeconds(const AnimationConfig& config) {
  if (const auto* curved = std::get_if<CurvedAnimationConfig>(&config))
    return std::chrono::duration<double>(curved->duration).count();
  return 0;
}

const SpringAnimationConfig kScrollSnapBackSpring{250, 28, 1, {0.5, 0.001, 0.5}};

}  // namespace

ScrollAnimator::ScrollAnimator(AnimationConfig config, std::function<void()> tickCallback,
                               ScrollStateHolder& stateHolder, const TickerFactory& tickers, double flingFriction)
    : config(std::move(config)),
      stateHolder_(stateHolder),
      tickCallback_(std::move(tickCallback)),
      flingFriction_(flingFriction) {
  ticker_ = tickers([this](quillon::FrameDuration elapsed) { onTickInternal(elapsed); });
}

ScrollAnimator::~ScrollAnimator() = default;

bool ScrollAnimator::isAnimating() const { return ticker_->isActive(); }

double ScrollAnimator::clamped(double value) const {
  if (unclamped_ || !stateHolder_.clampEdges) return value;
  return std::clamp(value, 0.0, std::max(0.0, stateHolder_.maxOffset));
}

std::unique_ptr<quillon::SpringSimulation> ScrollAnimator::buildSpring(double start, double end,
                                                                       double velocity) const {
  const auto* spring = std::get_if<SpringAnimationConfig>(&effectiveConfig());
  const SpringAnimationConfig s = spring ? *spring : SpringAnimationConfig{};
  return std::make_unique<quillon::SpringSimulation>(quillon::SpringDescription{s.mass, s.stiffness, s.damping},
                                                     start, end, velocity, s.tolerance);
}

std::unique_ptr<quillon::FrictionSimulation> ScrollAnimator::buildFriction(double start, double velocity) const {
  return std::make_unique<quillon::FrictionSimulation>(flingFriction_, start, velocity);
}

void ScrollAnimator::stopTicker() {
  if (ticker_->isActive()) ticker_->stop();
}

void ScrollAnimator::restartTicker() {
  stopTicker();
  startElapsed_ = quillon::FrameDuration{0};
  ticker_->start();
}

void ScrollAnimator::animateTo(double target, std::optional<AnimationConfig> configOverride) {
  configOverride_ = std::move(configOverride);
  const double c = clamped(target);
  scrollTrace("[ANIM] animateTo(" + scrollTraceNumber(target) + ") clamped=" + scrollTraceNumber(c) +
              " from=" + scrollTraceNumber(currentOffset_) + " dist=" + scrollTraceNumber(std::abs(c - currentOffset_)));
  if (std::abs(c - currentOffset_) < 0.5) return jumpTo(c);
  friction_.reset();
  spring_.reset();
  startOffset_ = currentOffset_;
  targetOffset_ = c;
  velocity_ = 0;
  if (std::holds_alternative<CurvedAnimationConfig>(effectiveConfig()))
    durationSeconds_ = scrollAnimCurveSeconds(effectiveConfig());
  else
    spring_ = buildSpring(currentOffset_, c, 0);
  restartTicker();
}

void ScrollAnimator::setAt(double offset) {
  friction_.reset();
  spring_.reset();
  stopTicker();
  currentOffset_ = startOffset_ = targetOffset_ = offset;
  velocity_ = 0;
  publishOffset();
}

void ScrollAnimator::jumpTo(double x) {
  scrollTrace("[ANIM] jumpTo(" + scrollTraceNumber(x) + ") from=" + scrollTraceNumber(currentOffset_) +
              " wasAnimating=" + scrollTraceFlag(isAnimating()));
  unclamped_ = false;
  setAt(clamped(x));
  if (tickCallback_) tickCallback_();
}

void ScrollAnimator::retarget(double x) {
  const double c = clamped(x);
  if (std::abs(c - targetOffset_) < 0.5) {
    scrollTrace("[ANIM] retarget(" + scrollTraceNumber(x) + ") SKIP \u2014 same as current target " +
                scrollTraceNumber(targetOffset_));
    return;
  }
  scrollTrace("[ANIM] retarget(" + scrollTraceNumber(x) + ") clamped=" + scrollTraceNumber(c) +
              " current=" + scrollTraceNumber(currentOffset_) + " oldTarget=" + scrollTraceNumber(targetOffset_) +
              " velocity=" + scrollTraceNumber(velocity_));
  friction_.reset();
  spring_.reset();
  const double base = scrollAnimCurveSeconds(effectiveConfig());
  const double oldDistance = std::abs(targetOffset_ - startOffset_);
  const double remaining = std::abs(c - currentOffset_);
  startOffset_ = currentOffset_;
  targetOffset_ = c;
  if (std::holds_alternative<CurvedAnimationConfig>(effectiveConfig())) {
    durationSeconds_ = oldDistance > 0 ? std::clamp(remaining / oldDistance * base, 0.25 * base, base) : base;
  } else {
    spring_ = buildSpring(currentOffset_, c, velocity_);
  }
  startElapsed_ = lastElapsed_;
  if (!ticker_->isActive()) ticker_->start();
}

void ScrollAnimator::correct(double shift) {
  if (std::abs(shift) < 0.5) return;
  startOffset_ = clamped(startOffset_ + shift);
  targetOffset_ = clamped(targetOffset_ + shift);
  currentOffset_ = clamped(currentOffset_ + shift);
  if (!friction_) {
    if (spring_) {
      spring_ = buildSpring(currentOffset_, targetOffset_, velocity_);
      startElapsed_ = lastElapsed_;
    }
  } else {
    friction_ = buildFriction(currentOffset_, velocity_);
    targetOffset_ = clamped(friction_->finalX());
    startElapsed_ = lastElapsed_;
  }
  publishOffset();
  if (tickCallback_) tickCallback_();
}

void ScrollAnimator::fling(double velocity) {
  auto friction = buildFriction(currentOffset_, velocity);
  const double final = clamped(friction->finalX());
  if (std::abs(final - currentOffset_) < 0.5) return;
  friction_ = std::move(friction);
  startOffset_ = currentOffset_;
  targetOffset_ = final;
  velocity_ = velocity;
  spring_.reset();
  restartTicker();
}

void ScrollAnimator::snapBackToBounds() {
  const double bounded = std::clamp(currentOffset_, 0.0, std::max(0.0, stateHolder_.maxOffset));
  if (std::abs(currentOffset_ - bounded) < 0.5) {
    unclamped_ = false;
    currentOffset_ = bounded;
    publishOffset();
    return;
  }
  startOffset_ = currentOffset_;
  targetOffset_ = bounded;
  velocity_ = 0;
  friction_.reset();
  const SpringAnimationConfig& s = kScrollSnapBackSpring;
  spring_ = std::make_unique<quillon::SpringSimulation>(quillon::SpringDescription{s.mass, s.stiffness, s.damping},
                                                        currentOffset_, bounded, 0.0, s.tolerance);
  unclamped_ = true;
  restartTicker();
}

void ScrollAnimator::syncOffset(double x) {
  unclamped_ = false;
  setAt(clamped(x));
}

void ScrollAnimator::syncOffsetUnclamped(double x) {
  unclamped_ = false;
  setAt(x);
}

void ScrollAnimator::onTickInternal(quillon::FrameDuration elapsed) {
  lastElapsed_ = elapsed;
  // A curve that became a spring mid-run continues as a spring from where it is now.
  if (!friction_ && !spring_ && std::holds_alternative<SpringAnimationConfig>(effectiveConfig())) {
    spring_ = buildSpring(currentOffset_, targetOffset_, velocity_);
    startElapsed_ = elapsed;
  }
  const double t = scrollAnimSeconds(elapsed - startElapsed_);
  double p;
  bool done;
  if (friction_) {
    const double raw = friction_->x(t);
    p = clamped(raw);
    done = friction_->isDone(t) || p != raw;
    velocity_ = done ? 0 : friction_->dx(t);
  } else if (spring_) {
    p = spring_->x(t);
    velocity_ = spring_->dx(t);
    done = spring_->isDone(t);
  } else {
    const auto& curved = std::get<CurvedAnimationConfig>(effectiveConfig());
    const double progress = durationSeconds_ > 0 ? std::clamp(t / durationSeconds_, 0.0, 1.0) : 1.0;
    p = startOffset_ + (targetOffset_ - startOffset_) * curved.curve->transform(progress);
    velocity_ = (targetOffset_ - startOffset_) / (durationSeconds_ > 0 ? durationSeconds_ : 1.0);
    done = progress >= 1;
  }
  currentOffset_ = done ? clamped(targetOffset_) : clamped(p);
  if (done) {
    velocity_ = 0;
    friction_.reset();
    spring_.reset();
    unclamped_ = false;
    stopTicker();
  }
  publishOffset();
  if (tickCallback_) tickCallback_();
}

}  // namespace tovik::scroll
