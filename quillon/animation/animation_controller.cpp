/*
 * Moves a value between two bounds by sampling a simulation at the ticker's elapsed time. The
 * calls that begin a run build or receive a simulation and pass it to start(), which replaces the
 * previous one; tick() then updates the value, tells the listeners and settles the status at the
 * end. CurvedAnimation keeps no progress of its own and reshapes its parent's value whenever it is
 * read.
 */
#include "quillon/animation/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

// Moves along a curve from `begin` to `end` over `seconds`.
class InterpolationSimulation : public Simulation {
 public:
  // Only a reference to the curve is kept, so the curve must outlive the run.
  InterpolationSimulation(double begin, double end, double seconds, const Curve& curve)
      : begin_(begin), end_(end), seconds_(seconds), curve_(curve) {}
  double x(double t) const override {
    // A duration of zero counts as finished, which also avoids dividing by it.
    const double p = seconds_ <= 0 ? 1.0 : std::clamp(t / seconds_, 0.0, 1.0);
    if (p == 0) return begin_;
    // Returns the exact end instead of asking the curve, because tick() compares the value with
    // the bounds by equality.
    if (p == 1) return end_;
    return begin_ + (end_ - begin_) * curve_.transform(p);
  }
  double dx(double t) const override {
    const double e = 1e-3;
    return (x(t + e) - x(t - e)) / (2 * e);
  }
  bool isDone(double t) const override { return t >= seconds_; }

 private:
  double begin_, end_, seconds_;
  const Curve& curve_;
};

// Runs back and forth (or over and over) between bounds.
class RepeatingSimulation : public Simulation {
 public:
  // The offset turns the start value into time already spent in the cycle: 0.25 between 0 and 1
  // over 2 seconds gives 0.5 seconds.
  RepeatingSimulation(double start, double lower, double upper, bool reverseEachTime, double seconds)
      : lower_(lower), upper_(upper), reverse_(reverseEachTime), seconds_(seconds),
        offset_(upper > lower ? (start - lower) / (upper - lower) * seconds : 0) {}
  double x(double t) const override {
    const double total = t + offset_;
    const double cycle = std::fmod(total / seconds_, 2.0);
    double p = std::fmod(total / seconds_, 1.0);
    // Odd passes run backwards: with one-second passes, a total of 1.25 gives p 0.25, turned into
    // 0.75.
    if (reverse_ && cycle >= 1.0) p = 1.0 - p;
    return lower_ + (upper_ - lower_) * p;
  }
  double dx(double t) const override { return (x(t + 1e-3) - x(t)) / 1e-3; }
  bool isDone(double) const override { return false; }

 private:
  double lower_, upper_;
  bool reverse_;
  double seconds_, offset_;
};

// Takes the count as microseconds: 250000 gives 0.25.
double secondsOf(FrameDuration d) { return double(d.count()) / 1e6; }

}  // namespace

AnimationController::AnimationController(Scheduler& scheduler, FrameDuration duration, double lowerBound, double upperBound)
    : duration_(duration), lower_(lowerBound), upper_(upperBound), value_(lowerBound),
      ticker_(scheduler, [this](FrameDuration elapsed) { tick(elapsed); }) {}

AnimationController::~AnimationController() = default;

double AnimationController::clamp(double v) const { return std::clamp(v, lower_, upper_); }

void AnimationController::setValue(double value) {
  // Stopping first keeps a running simulation from overwriting the new value on its next tick.
  stop();
  value_ = clamp(value);
  notifyListeners();
  if (value_ == lower_) setStatus(AnimationStatus::dismissed);
  else if (value_ == upper_) setStatus(AnimationStatus::completed);
  else setStatus(forwardDirection_ ? AnimationStatus::forward : AnimationStatus::reverse);
}

double AnimationController::velocity() const {
  if (!isAnimating() || !simulation_) return 0;
  return simulation_->dx(secondsOf(ticker_.elapsed()));
}

void AnimationController::forward(std::optional<double> from) {
  if (from) value_ = clamp(*from);
  // Set here because animateTo() leaves the direction alone when the value is already at the
  // target; the run then still ends as completed.
  forwardDirection_ = true;
  animateTo(upper_);
}

void AnimationController::reverse(std::optional<double> from) {
  if (from) value_ = clamp(*from);
  forwardDirection_ = false;
  animateTo(lower_);
}

void AnimationController::animateTo(double target, std::optional<FrameDuration> duration, const Curve& curve) {
  target = clamp(target);
  if (target != value_) forwardDirection_ = target > value_;
  // The whole duration covers the whole range; a part of the range takes its part of it.
  const double range = upper_ - lower_;
  double secs = secondsOf(duration.value_or(duration_));
  // With bounds 0 and 1 and a one-second duration, going from 0.75 to 1 takes 0.25 seconds. A
  // duration passed by the caller is used whole.
  if (!duration && range > 0) secs *= std::abs(target - value_) / range;
  start(std::make_unique<InterpolationSimulation>(value_, target, secs, curve));
}

void AnimationController::repeat(bool reverseEachTime) {
  // The status stays forward on the backward passes as well.
  forwardDirection_ = true;
  start(std::make_unique<RepeatingSimulation>(value_, lower_, upper_, reverseEachTime, secondsOf(duration_)));
}

void AnimationController::animateWith(std::unique_ptr<Simulation> simulation) {
  // The direction comes from the initial speed and must be read before the simulation is moved
  // away.
  forwardDirection_ = simulation->dx(0) >= 0;
  start(std::move(simulation));
}

void AnimationController::start(std::unique_ptr<Simulation> simulation) {
  ticker_.stop();
  simulation_ = std::move(simulation);
  setStatus(forwardDirection_ ? AnimationStatus::forward : AnimationStatus::reverse);
  // A run that is over at time zero reaches its final value within this call, without starting the
  // ticker.
  if (simulation_->isDone(0)) {
    tick(FrameDuration{0});
    return;
  }
  ticker_.start();
}

// Leaves the value and status as they were.
void AnimationController::stop() {
  ticker_.stop();
  simulation_.reset();
}

void AnimationController::tick(FrameDuration elapsed) {
  if (!simulation_) return;
  const double t = secondsOf(elapsed);
  // Clamping holds a simulation that overshoots within the bounds.
  value_ = clamp(simulation_->x(t));
  const bool done = simulation_->isDone(t);
  if (done) {
    ticker_.stop();
    // Released before the listeners run, so a simulation started by one of them is not dropped
    // here.
    simulation_.reset();
  }
  notifyListeners();
  // Completed and dismissed are reserved for the bounds: a run upwards that ends at 0.5 between 0
  // and 1 stays forward.
  if (done) setStatus(forwardDirection_ ? (value_ == upper_ ? AnimationStatus::completed : AnimationStatus::forward)
                                        : (value_ == lower_ ? AnimationStatus::dismissed : AnimationStatus::reverse));
}

void AnimationController::setStatus(AnimationStatus s) {
  if (s == status_) return;
  // Stored before the callback, so the callback already reads the new status.
  status_ = s;
  if (onStatusChanged) onStatusChanged(s);
}

double CurvedAnimation::value() const {
  const double t = parent_.value();
  const double range = parent_.upperBound() - parent_.lowerBound();
  // The curve works on 0 to 1, so the value is scaled down and back: 50 between 0 and 200 enters
  // as 0.25, and a result of 0.4 gives 80. An empty range gives the lower bound.
  const double p = range > 0 ? (t - parent_.lowerBound()) / range : 0;
  const Curve& c = parent_.status() == AnimationStatus::reverse && reverseCurve_ ? *reverseCurve_ : curve_;
  return parent_.lowerBound() + range * c.transform(p);
}

}  // namespace quillon
