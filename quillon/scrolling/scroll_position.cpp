/*
 * Moves a scroll offset through one activity at a time: idle, hold, drag, ballistic or driven.
 * Every change of activity passes through beginActivity, which stops the ticker and discards the
 * old simulation. Drags and ticks move through setPixels, where the physics can refuse part of the
 * move, while jumps and wheel steps use forcePixels and skip that question. Motions that finish or
 * hit an edge generally hand over to goBallistic(0), which lets the physics settle the offset or
 * goes idle.
 */
#include "quillon/scrolling/scroll_position.h"

#include <cmath>

namespace quillon {

ScrollPosition::ScrollPosition(ScrollPhysics::Ref physics, Scheduler& scheduler, double initialPixels,
                               AxisDirection axisDirection)
    : ViewportOffset(initialPixels),
      physics_(physics ? std::move(physics) : defaultScrollPhysics()),
      scheduler_(scheduler),
      axisDirection_(axisDirection),
      ticker_(scheduler, [this](FrameDuration elapsed) { tick(elapsed); }) {}

// Ends the token that the post-frame callback checks, so a callback run after destruction returns
// before touching any member.
ScrollPosition::~ScrollPosition() { alive_.end(); }

// Null selects the default physics, so physics_ can be used without a check. A simulation already
// running is kept.
void ScrollPosition::setPhysics(ScrollPhysics::Ref physics) { physics_ = physics ? std::move(physics) : defaultScrollPhysics(); }

ScrollMetrics ScrollPosition::metrics() const {
  return {minScrollExtent(), maxScrollExtent(), pixels(), viewportDimension(), axisDirection_};
}

void ScrollPosition::forcePixels(double value) {
  if (value == pixels()) return;
  setPixelsQuietly(value);
  notifyListeners();
}

// Returns the refused part, 0 when the whole move was made. With clamping physics and a range of 0
// to 100, a move from 90 to 120 lands on 100, reports an overscroll of 20 and returns 20.
double ScrollPosition::setPixels(double newPixels) {
  if (newPixels == pixels()) return 0.0;
  const double overscroll = physics_->applyBoundaryConditions(metrics(), newPixels);
  forcePixels(newPixels - overscroll);
  if (overscroll != 0 && onEvent) onEvent(ScrollPositionEvent::overscroll, overscroll);
  return overscroll;
}

void ScrollPosition::beginActivity(ScrollActivity activity) {
  stopTicker();
  simulation_.reset();
  // Hold counts as resting. A drag that turns into a fling therefore sends one start and one end,
  // while holding a moving position sends the end at once.
  const bool wasMoving = activity_ != ScrollActivity::idle && activity_ != ScrollActivity::hold;
  const bool moving = activity != ScrollActivity::idle && activity != ScrollActivity::hold;
  activity_ = activity;
  velocity_ = 0;
  if (!onEvent || wasMoving == moving) return;
  onEvent(moving ? ScrollPositionEvent::start : ScrollPositionEvent::end, 0.0);
}

void ScrollPosition::goIdle() { beginActivity(ScrollActivity::idle); }

void ScrollPosition::goBallistic(double velocity) {
  // Made before beginActivity, but stored only after it, because beginActivity clears both
  // simulation_ and velocity_.
  std::unique_ptr<ScrollSimulation> simulation = physics_->createBallisticSimulation(metrics(), velocity);
  if (!simulation) return goIdle();
  beginActivity(ScrollActivity::ballistic);
  simulation_ = std::move(simulation);
  velocity_ = velocity;
  startTicker();
}

// The jump itself may land anywhere; the closing goBallistic(0) springs it back if the physics
// want that.
void ScrollPosition::jumpTo(double value) {
  goIdle();
  forcePixels(value);
  goBallistic(0.0);
}

void ScrollPosition::animateTo(double to, FrameDuration duration, const Curve& curve) {
  if (to == pixels()) return;
  if (duration.count() <= 0) return jumpTo(to);
  beginActivity(ScrollActivity::driven);
  drivenFrom_ = pixels();
  drivenTo_ = to;
  drivenDuration_ = duration;
  // Only the address is kept, so the curve must outlive the animation.
  drivenCurve_ = &curve;
  startTicker();
}

void ScrollPosition::pointerScroll(double delta) {
  if (delta == 0) return;
  // Clamped here because forcePixels does not consult the physics. A wheel step that cannot move
  // the offset returns early and leaves the current activity running.
  const double target = std::clamp(pixels() + delta, minScrollExtent(), std::max(minScrollExtent(), maxScrollExtent()));
  if (target == pixels()) return;
  goIdle();
  forcePixels(target);
}

void ScrollPosition::hold() { beginActivity(ScrollActivity::hold); }

void ScrollPosition::releaseHold() {
  if (activity_ == ScrollActivity::hold) goBallistic(0.0);
}

void ScrollPosition::beginDrag() { beginActivity(ScrollActivity::drag); }

void ScrollPosition::updateDrag(double delta) {
  // Updates are ignored once something else, such as a wheel step, has ended the drag.
  if (activity_ != ScrollActivity::drag || delta == 0) return;
  // Moving the pointer towards the axis's end pulls the content along, towards smaller offsets.
  setPixels(pixels() - physics_->applyPhysicsToUserOffset(metrics(), delta));
}

void ScrollPosition::endDrag(double velocity) {
  if (activity_ != ScrollActivity::drag) return;
  velocity = std::clamp(velocity, -ScrollPhysics::kMaxFlingVelocity, ScrollPhysics::kMaxFlingVelocity);
  // A slow release still goes ballistic, at 0, so that paging or an overshoot can settle: 30
  // becomes 0, and 9000 was capped to 8000 above.
  if (std::abs(velocity) < ScrollPhysics::kMinFlingVelocity) velocity = 0;
  goBallistic(velocity);
}

void ScrollPosition::startTicker() {
  ticker_.stop();
  ticker_.start();
}

void ScrollPosition::stopTicker() { ticker_.stop(); }

void ScrollPosition::tick(FrameDuration elapsed) {
  // Elapsed time is in microseconds and simulations take seconds: 500000 becomes 0.5.
  const double t = double(elapsed.count()) / 1e6;
  if (activity_ == ScrollActivity::ballistic && simulation_) {
    if (simulation_->isDone(t)) {
      // Read before goIdle, which destroys the simulation.
      const double rest = simulation_->restingPosition();
      goIdle();
      setPixels(rest);
      // A rest past an edge (content that shrank meanwhile) still springs back.
      if (metrics().outOfRange()) goBallistic(0.0);
      return;
    }
    velocity_ = simulation_->dx(t);
    // An edge that stops the motion ends it there.
    if (setPixels(simulation_->x(t)) != 0) goBallistic(0.0);
    return;
  }
  if (activity_ == ScrollActivity::driven && drivenCurve_) {
    const double total = double(drivenDuration_.count());
    // Driving from 100 to 300 over 200 ms, a tick at 50 ms has progress 0.25, which a linear curve
    // turns into offset 150. The cap makes a late tick end exactly at progress 1.
    const double progress = total > 0 ? std::min(1.0, double(elapsed.count()) / total) : 1.0;
    const double value = drivenFrom_ + (drivenTo_ - drivenFrom_) * drivenCurve_->transform(progress);
    if (setPixels(value) != 0 || progress >= 1.0) goBallistic(0.0);
    return;
  }
  stopTicker();
}

void ScrollPosition::applyContentDimensions(double minExtent, double maxExtent) {
  // Compared before the base class receives the new extents; the first call counts as a change.
  const bool changed = !hasContentDimensions() || minExtent != minScrollExtent() || maxExtent != maxScrollExtent();
  ViewportOffset::applyContentDimensions(minExtent, maxExtent);
  if (!changed || isScrolling()) return;
  // Content that changed under a resting position: the physics say where it goes.
  forcePixels(physics_->adjustPositionForNewDimensions(metrics()));
  if (metrics().outOfRange() && !settleScheduled_ && activity_ == ScrollActivity::idle) {
    // The flag keeps repeated dimension changes from queuing more than one callback.
    settleScheduled_ = true;
    const base::LifetimeToken alive = alive_.token();
    scheduler_.addPostFrameCallback([this, alive](FrameDuration) {
      if (alive.ended()) return;
      settleScheduled_ = false;
      // Checked again because a drag may have begun, or the range changed, before the callback
      // runs.
      if (activity_ == ScrollActivity::idle && metrics().outOfRange()) goBallistic(0.0);
    });
    scheduler_.scheduleFrame();
  }
}

}  // namespace quillon
