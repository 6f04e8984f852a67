#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/animation/curves.h"
#include "quillon/animation/simulation.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/scheduler/ticker.h"

namespace quillon {

enum class AnimationStatus { dismissed, forward, reverse, completed };

// A value between two bounds driven by a ticker: forward, reverse, to a target, repeating,
// or by a simulation. Listeners hear every value change; status listeners every status change.
class AnimationController : public ChangeNotifier {
 public:
  AnimationController(Scheduler& scheduler, FrameDuration duration, double lowerBound = 0.0, double upperBound = 1.0);
  ~AnimationController() override;

  double value() const { return value_; }
  // Jumps to `value` (clamped to the bounds) and stops.
  void setValue(double value);
  AnimationStatus status() const { return status_; }
  bool isAnimating() const { return ticker_.isActive(); }
  FrameDuration duration() const { return duration_; }
  // A new duration takes effect with the next animation started.
  void setDuration(FrameDuration duration) { duration_ = duration; }
  double lowerBound() const { return lower_; }
  double upperBound() const { return upper_; }
  double velocity() const;

  void forward(std::optional<double> from = std::nullopt);
  void reverse(std::optional<double> from = std::nullopt);
  void animateTo(double target, std::optional<FrameDuration> duration = std::nullopt, const Curve& curve = curveFor(CurveKind::linear));
  void repeat(bool reverseEachTime = false);
  void animateWith(std::unique_ptr<Simulation> simulation);
  void stop();

  std::function<void(AnimationStatus)> onStatusChanged;

 private:
  void start(std::unique_ptr<Simulation> simulation);
  void tick(FrameDuration elapsed);
  void setStatus(AnimationStatus s);
  double clamp(double v) const;

  FrameDuration duration_;
  double lower_, upper_;
  double value_;
  AnimationStatus status_ = AnimationStatus::dismissed;
  std::unique_ptr<Simulation> simulation_;
  bool forwardDirection_ = true;
  Ticker ticker_;
};

// Interpolation between two values of T (anything with a linear blend).
template <class T>
struct Tween {
  T begin{};
  T end{};
  T transform(double t) const { return begin + (end - begin) * t; }
};

// The controller's value through a curve (with an optional other curve on the way back).
class CurvedAnimation {
 public:
  CurvedAnimation(const AnimationController& parent, const Curve& curve, const Curve* reverseCurve = nullptr)
      : parent_(parent), curve_(curve), reverseCurve_(reverseCurve) {}
  double value() const;

 private:
  const AnimationController& parent_;
  const Curve& curve_;
  const Curve* reverseCurve_;
};

}  // namespace quillon
