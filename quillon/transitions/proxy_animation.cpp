#include "quillon/transitions/proxy_animation.h"

namespace quillon {

void ProxyAnimation::setParent(AnimationRef<double> parent) {
  if (parent == parent_) return;
  // Without a parent the proxy keeps the last value it showed.
  if (parent_) fixed_ = parent_->value();
  parentListener_.reset();
  parent_ = std::move(parent);
  if (parent_) parentListener_ = parent_->addListener([this] { notifier_.notifyListeners(); });
  notifier_.notifyListeners();
}

}  // namespace quillon
