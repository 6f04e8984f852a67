#pragma once

#include <functional>
#include <memory>

#include "quillon/animation/animation_controller.h"
#include "quillon/animation/curves.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {

// A curve held by the views and animations that use it; the standard curves are shared, not copied.
using CurveRef = std::shared_ptr<const Curve>;
CurveRef curveRef(CurveKind kind);
// The curve that holds still until `begin`, then follows `curve` to the end.
CurveRef intervalCurve(double begin, double end, CurveRef curve);

// A value that changes over time, with listeners told of each change.
template <typename T>
class Animation : public Listenable {
 public:
  virtual T value() const = 0;
  virtual AnimationStatus status() const = 0;
};

template <typename T>
using AnimationRef = std::shared_ptr<Animation<T>>;

// The value of a controller, shared with the controller's owner.
class ControllerAnimation : public Animation<double> {
 public:
  explicit ControllerAnimation(std::shared_ptr<AnimationController> controller) : controller_(std::move(controller)) {}
  double value() const override { return controller_->value(); }
  AnimationStatus status() const override { return controller_->status(); }
  ListenerHandle addListener(std::function<void()> listener) override {
    return controller_->addListener(std::move(listener));
  }
  AnimationController& controller() const { return *controller_; }

 private:
  std::shared_ptr<AnimationController> controller_;
};

// An animation that never moves: transitions driven by a fixed value.
template <typename T>
class AlwaysStoppedAnimation : public Animation<T> {
 public:
  explicit AlwaysStoppedAnimation(T value) : value_(std::move(value)) {}
  T value() const override { return value_; }
  AnimationStatus status() const override { return AnimationStatus::forward; }
  ListenerHandle addListener(std::function<void()>) override { return {}; }

 private:
  T value_;
};

// A parent's value mapped through a function (a curve, a tween, or both).
template <typename T>
class MappedAnimation : public Animation<T> {
 public:
  MappedAnimation(AnimationRef<double> parent, std::function<T(double)> map)
      : parent_(std::move(parent)), map_(std::move(map)) {}
  T value() const override { return map_(parent_->value()); }
  AnimationStatus status() const override { return parent_->status(); }
  ListenerHandle addListener(std::function<void()> listener) override {
    return parent_->addListener(std::move(listener));
  }

 private:
  AnimationRef<double> parent_;
  std::function<T(double)> map_;
};

// The parent's value through `curve`, and through `reverseCurve` (when given) while it runs back.
class CurvedAnimationOf : public Animation<double> {
 public:
  CurvedAnimationOf(AnimationRef<double> parent, CurveRef curve, CurveRef reverseCurve = nullptr);
  double value() const override;
  AnimationStatus status() const override { return parent_->status(); }
  ListenerHandle addListener(std::function<void()> listener) override {
    return parent_->addListener(std::move(listener));
  }

 private:
  AnimationRef<double> parent_;
  CurveRef curve_;
  CurveRef reverseCurve_;
};

inline AnimationRef<double> stoppedAnimation(double value) {
  return std::make_shared<AlwaysStoppedAnimation<double>>(value);
}

template <typename T>
AnimationRef<T> mapAnimation(AnimationRef<double> parent, std::function<T(double)> map) {
  return std::make_shared<MappedAnimation<T>>(std::move(parent), std::move(map));
}

}  // namespace quillon
