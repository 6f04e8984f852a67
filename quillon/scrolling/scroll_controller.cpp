/*
 * Passes jumps and animations on to every attached scroll position, and repeats each position's
 * changes to the controller's own listeners. Entry i of listeners_ is the subscription to entry i
 * of positions_, so the two vectors must grow and shrink together.
 */
#include "quillon/scrolling/scroll_controller.h"

#include <algorithm>

namespace quillon {

ScrollController::~ScrollController() = default;

void ScrollController::jumpTo(double value) {
  for (const auto& p : positions_) p->jumpTo(value);
}

void ScrollController::animateTo(double value, FrameDuration duration, const Curve& curve) {
  for (const auto& p : positions_) p->animateTo(value, duration, curve);
}

std::shared_ptr<ScrollPosition> ScrollController::createScrollPosition(ScrollPhysics::Ref physics,
                                                                       Scheduler& scheduler,
                                                                       AxisDirection axisDirection,
                                                                       const ScrollPosition* oldPosition) {
  // A replacement position starts where the old one stood, so the initial offset counts only when
  // there is none to replace.
  const double initial = oldPosition ? oldPosition->pixels() : initialScrollOffset_;
  return std::make_shared<ScrollPosition>(std::move(physics), scheduler, initial, axisDirection);
}

void ScrollController::attach(std::shared_ptr<ScrollPosition> position) {
  if (!position) return;
  // Subscribing comes first because the move on the next step leaves `position` null.
  listeners_.push_back(position->addListener([this] { notifyListeners(); }));
  positions_.push_back(std::move(position));
}

void ScrollController::detach(const ScrollPosition& position) {
  // Matches by address; a position that was not attached changes nothing.
  for (size_t i = 0; i < positions_.size(); ++i) {
    if (positions_[i].get() != &position) continue;
    positions_.erase(positions_.begin() + long(i));
    listeners_.erase(listeners_.begin() + long(i));
    return;
  }
}

}  // namespace quillon
