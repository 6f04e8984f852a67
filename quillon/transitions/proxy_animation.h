#pragma once

#include "quillon/transitions/animation.h"

namespace quillon {

// Follows whichever animation it is currently pointed at (a fixed value when at none); its
// listeners hear the changes of that animation and every switch.
class ProxyAnimation : public Animation<double> {
 public:
  explicit ProxyAnimation(double initial = 0.0) : fixed_(initial) {}
  void setParent(AnimationRef<double> parent);
  const AnimationRef<double>& parent() const { return parent_; }
  double value() const override { return parent_ ? parent_->value() : fixed_; }
  AnimationStatus status() const override { return parent_ ? parent_->status() : AnimationStatus::dismissed; }
  ListenerHandle addListener(std::function<void()> listener) override { return notifier_.addListener(std::move(listener)); }

 private:
  AnimationRef<double> parent_;
  double fixed_;
  ListenerHandle parentListener_;
  ChangeNotifier notifier_;
};

}  // namespace quillon
