/*
 * Turns pointer events into taps, double taps, long presses and drags. addPointer takes a down,
 * subscribes to that pointer's further events and enters its arena. handleEvent follows the
 * pointer and claims it or gives it up through the arena, whose verdict returns through
 * acceptGesture or rejectGesture to the accepted and rejected hooks. Listening (routes_) and
 * competing (entered_) are tracked apart, because a recognizer may stop listening while its arena
 * is still undecided.
 */
#include "quillon/gestures/gesture_recognizer.h"

#include <cmath>

#include "base/loop/event_loop.h"

namespace quillon {

namespace {

// Mouse and trackpad get the precise slops; every other kind falls back to the touch values.
bool gestureKindIsPrecise(PointerDeviceKind kind) {
  return kind == PointerDeviceKind::mouse || kind == PointerDeviceKind::trackpad;
}

}  // namespace

double hitSlopFor(PointerDeviceKind kind) {
  return gestureKindIsPrecise(kind) ? kPrecisePointerHitSlop : kTouchSlop;
}

double panSlopFor(PointerDeviceKind kind) {
  return gestureKindIsPrecise(kind) ? kPrecisePointerPanSlop : kPanSlop;
}

GestureRecognizer::~GestureRecognizer() {
  // The timer and the routes hold callbacks that capture this, so both must go before the object
  // does. Routes are removed directly because stopTrackingPointer would erase from routes_ during
  // the loop.
  stopTimer();
  for (auto& [pointer, id] : routes_) context_.router->removeRoute(pointer, id);
  context_.arena->removeMember(this);
}

void GestureRecognizer::addPointer(const PointerEvent& down) { startTrackingPointer(down.pointer); }

void GestureRecognizer::acceptGesture(int pointer) {
  // Erased before the hook runs, so a resolvePointer call from inside the hook does nothing
  // instead of going back to the arena.
  entered_.erase(pointer);
  accepted(pointer);
}

void GestureRecognizer::rejectGesture(int pointer) {
  entered_.erase(pointer);
  rejected(pointer);
}

void GestureRecognizer::startTrackingPointer(int pointer) {
  // A second call for the same pointer would otherwise overwrite the route id and leave the old
  // route in place.
  if (routes_.count(pointer)) return;
  routes_[pointer] = context_.router->addRoute(pointer, [this](const PointerEvent& e) { handleEvent(e); });
  entered_.insert(pointer);
  context_.arena->add(pointer, this);
}

// Ends only the event route. The pointer stays in entered_, so the arena can still accept or
// reject it afterwards.
void GestureRecognizer::stopTrackingPointer(int pointer) {
  auto it = routes_.find(pointer);
  if (it == routes_.end()) return;
  context_.router->removeRoute(pointer, it->second);
  routes_.erase(it);
  if (routes_.empty()) didStopTrackingLastPointer(pointer);
}

void GestureRecognizer::resolve(GestureDisposition disposition) {
  // Works on a copy because resolving a pointer erases it from entered_.
  std::set<int> pointers = entered_;
  for (int p : pointers) resolvePointer(p, disposition);
}

void GestureRecognizer::resolvePointer(int pointer, GestureDisposition disposition) {
  if (!entered_.count(pointer)) return;
  // A rejection is final and is dropped at once; a claim stays entered until the arena confirms
  // it, since another member may still win.
  if (disposition == GestureDisposition::rejected) entered_.erase(pointer);
  context_.arena->resolve(pointer, this, disposition);
}

void GestureRecognizer::startTimer(std::chrono::milliseconds delay, std::function<void()> onDeadline) {
  stopTimer();
  // Without an event loop the deadline never comes, and callers get no sign of it.
  if (!context_.loop) return;
  timer_ = context_.loop->startTimer(delay, [this, onDeadline] {
    // Cleared before the callback, which may reset the recognizer or start a new timer; stopTimer
    // must not cancel the one that has just fired.
    timer_ = 0;
    onDeadline();
  });
}

void GestureRecognizer::stopTimer() {
  if (timer_ && context_.loop) context_.loop->cancelTimer(timer_);
  timer_ = 0;
}

// --- tap

void TapGestureRecognizer::addPointer(const PointerEvent& down) {
  if (primary_ != -1) return;  // one tap at a time
  primary_ = down.pointer;
  down_ = {down.position, down.localPosition, down.kind};
  startTrackingPointer(down.pointer);
}

void TapGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (event.pointer != primary_) return;
  if (event.change == PointerChange::move) {
    if ((event.position - down_.globalPosition).distance() > hitSlopFor(down_.kind))
      resolve(GestureDisposition::rejected);
  } else if (event.change == PointerChange::up) {
    // The tap may not have won yet, so the up is stored and the pointer stays in the arena;
    // checkUp finishes here or later from accepted.
    upSeen_ = true;
    up_ = {event.position, event.localPosition, event.kind};
    stopTrackingPointer(event.pointer);
    checkUp();
  } else if (event.change == PointerChange::cancel) {
    resolve(GestureDisposition::rejected);
  }
}

void TapGestureRecognizer::accepted(int pointer) {
  if (pointer != primary_) return;
  won_ = true;
  // The down is reported on winning, not on touching. If the arena is decided only after the up,
  // onTapDown, onTapUp and onTap all run in one go from here.
  if (!downReported_) {
    downReported_ = true;
    if (onTapDown) onTapDown(down_);
  }
  checkUp();
}

void TapGestureRecognizer::rejected(int pointer) {
  if (pointer != primary_) return;
  // Read before reset clears it; onTapCancel is owed only if onTapDown was reported.
  const bool reported = downReported_;
  reset();
  if (reported && onTapCancel) onTapCancel();
}

// A tap needs both the win and the up, which come in either order, so both paths call this and the
// later one completes it.
void TapGestureRecognizer::checkUp() {
  if (!won_ || !upSeen_) return;
  const TapDetails up = up_;
  // Resetting first lets a callback find the recognizer idle and ready for a new pointer.
  reset();
  if (onTapUp) onTapUp(up);
  if (onTap) onTap();
}

void TapGestureRecognizer::reset() {
  if (primary_ != -1) stopTrackingPointer(primary_);
  primary_ = -1;
  won_ = upSeen_ = downReported_ = false;
}

// --- double tap

void DoubleTapGestureRecognizer::addPointer(const PointerEvent& down) {
  // A first tap has been released and its partner is awaited. A down near enough becomes the
  // second tap.
  if (firstPointer_ != -1 && firstUp_ && secondPointer_ == -1) {
    if ((down.position - firstPosition_).distance() <= kDoubleTapSlop) {
      // Stopped so that the wait for the second down cannot expire while that tap is in progress.
      stopTimer();
      secondPointer_ = down.pointer;
      downPosition_ = down.position;
      downKind_ = down.kind;
      startTrackingPointer(down.pointer);
      if (onDoubleTapDown) onDoubleTapDown({down.position, down.localPosition, down.kind});
      return;
    }
    // Too far from the first tap: that one is over, this may be the first of a new pair.
    const int first = firstPointer_;
    // Resetting first makes the rejected call that comes back from the arena return early.
    // Rejecting before release matters too: a deferred sweep would otherwise still count this
    // recognizer as a candidate.
    reset();
    resolvePointer(first, GestureDisposition::rejected);
    context_.arena->release(first);
  }
  // A further down while a tap of the pair is pressed is ignored.
  if (firstPointer_ != -1) return;
  firstPointer_ = down.pointer;
  firstPosition_ = downPosition_ = down.position;
  downKind_ = down.kind;
  // Must come before the hold, which has no effect on a pointer without an arena.
  startTrackingPointer(down.pointer);
  // Holding needs the timeout to release the arena again; without a clock it would never end.
  if (context_.loop) context_.arena->hold(down.pointer);
}

void DoubleTapGestureRecognizer::handleEvent(const PointerEvent& event) {
  // Once the first tap is up, its number no longer counts as the first, so the second tap may
  // reuse it.
  const bool first = event.pointer == firstPointer_ && !firstUp_;
  const bool second = event.pointer == secondPointer_;
  if (!first && !second) return;
  if (event.change == PointerChange::move) {
    // Slop is measured from the latest down, so the distance between the two taps does not count
    // as movement.
    if ((event.position - downPosition_).distance() > hitSlopFor(downKind_)) rejected(event.pointer);
  } else if (event.change == PointerChange::cancel) {
    rejected(event.pointer);
  } else if (event.change == PointerChange::up) {
    stopTrackingPointer(event.pointer);
    if (first) {
      firstUp_ = true;
      startTimer(std::chrono::duration_cast<std::chrono::milliseconds>(kDoubleTapTimeout), [this] {
        // No second tap came: give up the first pointer, then release its arena so that a sweep
        // deferred by the hold can pick another member.
        const int p = firstPointer_;
        reset();
        resolvePointer(p, GestureDisposition::rejected);
        context_.arena->release(p);
      });
    } else {
      // Copied before reset sets them to -1. Claiming the first pointer now turns down members
      // that were still waiting in its held arena; a pointer already won is skipped by
      // resolvePointer.
      const int p1 = firstPointer_, p2 = secondPointer_;
      reset();
      resolvePointer(p1, GestureDisposition::accepted);
      resolvePointer(p2, GestureDisposition::accepted);
      if (onDoubleTap) onDoubleTap();
    }
  }
}

// Reached both from the arena and from handleEvent. After reset the stored numbers are -1, so
// calls that come back while the pointers are resolved stop at the first test.
void DoubleTapGestureRecognizer::rejected(int pointer) {
  if (pointer != firstPointer_ && pointer != secondPointer_) return;
  const bool hadSecond = secondPointer_ != -1;
  const int p1 = firstPointer_, p2 = secondPointer_;
  reset();
  // Losing either tap loses the pair.
  resolvePointer(p1, GestureDisposition::rejected);
  if (p2 != -1) resolvePointer(p2, GestureDisposition::rejected);
  context_.arena->release(p1);
  // A cancel is reported only if a second down was seen, matching onDoubleTapDown.
  if (hadSecond && onDoubleTapCancel) onDoubleTapCancel();
}

// Leaves the arena entries alone, so callers must save the pointer numbers first and resolve them
// afterwards.
void DoubleTapGestureRecognizer::reset() {
  stopTimer();
  if (firstPointer_ != -1) stopTrackingPointer(firstPointer_);
  if (secondPointer_ != -1) stopTrackingPointer(secondPointer_);
  firstPointer_ = secondPointer_ = -1;
  firstUp_ = false;
}

// --- long press

void LongPressGestureRecognizer::addPointer(const PointerEvent& down) {
  if (pointer_ != -1) return;
  pointer_ = down.pointer;
  downPosition_ = down.position;
  downLocal_ = down.localPosition;
  kind_ = down.kind;
  startTrackingPointer(down.pointer);
  // The deadline makes the press long and claims the pointer. If the arena had already accepted
  // this recognizer as its last member, the claim does nothing and the callbacks still run.
  startTimer(kLongPressTimeout, [this] {
    if (pointer_ == -1) return;
    accepted_ = true;
    resolvePointer(pointer_, GestureDisposition::accepted);
    if (onLongPressStart) onLongPressStart({downPosition_, downLocal_});
    if (onLongPress) onLongPress();
  });
}

void LongPressGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (event.pointer != pointer_) return;
  if (event.change == PointerChange::move) {
    // After the deadline the finger may move freely and each move is reported; before it, moving
    // past the slop ends the attempt.
    if (accepted_) {
      if (onLongPressMoveUpdate) onLongPressMoveUpdate({event.position, event.localPosition});
    } else if ((event.position - downPosition_).distance() > hitSlopFor(kind_)) {
      rejected(pointer_);
    }
  } else if (event.change == PointerChange::up) {
    if (accepted_) {
      const LongPressDetails end{event.position, event.localPosition};
      reset();
      if (onLongPressEnd) onLongPressEnd(end);
      if (onLongPressUp) onLongPressUp();
    } else {
      // Released before the deadline, so the pointer is given up to the other members.
      rejected(pointer_);
    }
  } else if (event.change == PointerChange::cancel) {
    rejected(pointer_);
  }
}

void LongPressGestureRecognizer::accepted(int pointer) {
  // Being the only one left in the arena does not make a press long: the deadline does.
  (void)pointer;
}

void LongPressGestureRecognizer::rejected(int pointer) {
  if (pointer != pointer_) return;
  const bool wasAccepted = accepted_;
  // Reset comes before resolvePointer so that the arena's answering rejectGesture finds no active
  // pointer. When the arena itself rejected, the pointer is no longer entered and resolvePointer
  // does nothing.
  reset();
  resolvePointer(pointer, GestureDisposition::rejected);
  if (wasAccepted && onLongPressCancel) onLongPressCancel();
}

void LongPressGestureRecognizer::reset() {
  stopTimer();
  if (pointer_ != -1) stopTrackingPointer(pointer_);
  pointer_ = -1;
  accepted_ = false;
}

// --- drag

void DragGestureRecognizer::addPointer(const PointerEvent& down) {
  if (pointer_ != -1) return;
  pointer_ = down.pointer;
  state_ = State::possible;
  kind_ = down.kind;
  initialPosition_ = lastPosition_ = down.position;
  initialLocal_ = lastLocal_ = down.localPosition;
  pendingDelta_ = {};
  // Samples of an earlier drag must not affect the velocity of this one; the down is the first
  // sample.
  tracker_.reset();
  tracker_.addPosition(down.timeStampMicros, down.position);
  startTrackingPointer(down.pointer);
  if (onDown) onDown({down.position, down.localPosition, down.kind});
}

// A single-axis drag measures only its own axis, against the hit slop; a free drag measures the
// full distance against the pan slop.
bool DragGestureRecognizer::beyondSlop(Offset moved) const {
  switch (axis_) {
    case DragAxis::horizontal:
      return std::abs(moved.dx) > hitSlopFor(kind_);
    case DragAxis::vertical:
      return std::abs(moved.dy) > hitSlopFor(kind_);
    case DragAxis::free:
      return moved.distance() > panSlopFor(kind_);
  }
  return false;
}

// Drops the movement across the axis: (5, 3) becomes (5, 0) on a horizontal drag and stays whole
// on a free one.
Offset DragGestureRecognizer::along(Offset delta) const {
  switch (axis_) {
    case DragAxis::horizontal: return {delta.dx, 0};
    case DragAxis::vertical: return {0, delta.dy};
    case DragAxis::free: return delta;
  }
  return delta;
}

void DragGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (event.pointer != pointer_) return;
  if (event.change == PointerChange::move) {
    tracker_.addPosition(event.timeStampMicros, event.position);
    const Offset delta = event.position - lastPosition_;
    // Updated before any claim below, because accepted may run inside resolvePointer and reports
    // the last position.
    lastPosition_ = event.position;
    lastLocal_ = event.localPosition;
    if (state_ == State::accepted) {
      const Offset d = along(delta);
      std::optional<double> primary;
      if (axis_ == DragAxis::horizontal) primary = d.dx;
      if (axis_ == DragAxis::vertical) primary = d.dy;
      if (onUpdate) onUpdate({d, primary, event.position, event.localPosition});
    } else {
      // Deltas are summed with their signs, so moving back reduces the total. The claim may not
      // win at once; until it does, movement keeps adding up here.
      pendingDelta_ += delta;
      if (beyondSlop(pendingDelta_)) resolvePointer(pointer_, GestureDisposition::accepted);
    }
  } else if (event.change == PointerChange::up) {
    tracker_.addPosition(event.timeStampMicros, event.position);
    if (state_ == State::accepted) {
      // The velocity also loses its part across the axis. It is taken before reset, and onEnd runs
      // after, when the recognizer can accept a new pointer.
      const Velocity v{along(tracker_.getVelocity().pixelsPerSecond)};
      std::optional<double> primary;
      if (axis_ == DragAxis::horizontal) primary = v.pixelsPerSecond.dx;
      if (axis_ == DragAxis::vertical) primary = v.pixelsPerSecond.dy;
      reset();
      if (onEnd) onEnd({v, primary});
    } else {
      // Saved because reset clears pointer_, and the arena must still be told that the drag gave
      // up.
      const int p = pointer_;
      reset();
      resolvePointer(p, GestureDisposition::rejected);
    }
  } else if (event.change == PointerChange::cancel) {
    // onCancel is owed only to a drag that had started; one still undecided just leaves the arena.
    const bool wasAccepted = state_ == State::accepted;
    const int p = pointer_;
    reset();
    resolvePointer(p, GestureDisposition::rejected);
    if (wasAccepted && onCancel) onCancel();
  }
}

void DragGestureRecognizer::accepted(int pointer) {
  // Ignores a verdict for another pointer and keeps onStart from running twice. A drag alone in
  // its arena wins when it closes, so it can start without passing the slop.
  if (pointer != pointer_ || state_ != State::possible) return;
  state_ = State::accepted;
  if (onStart) onStart({initialPosition_, initialLocal_, kind_});
  // What moved before the drag was recognized still counts.
  const Offset d = along(pendingDelta_);
  // Horizontal moves of (12, 3) and (9, -1) arrive as one update of (21, 0). Without movement
  // along the axis only onStart runs.
  if (d != Offset{} && onUpdate) {
    std::optional<double> primary;
    if (axis_ == DragAxis::horizontal) primary = d.dx;
    if (axis_ == DragAxis::vertical) primary = d.dy;
    onUpdate({d, primary, lastPosition_, lastLocal_});
  }
}

void DragGestureRecognizer::rejected(int pointer) {
  if (pointer != pointer_) return;
  reset();
}

// Drops the route but not the arena entry. The velocity samples stay until the next addPointer
// clears them.
void DragGestureRecognizer::reset() {
  if (pointer_ != -1) stopTrackingPointer(pointer_);
  pointer_ = -1;
  state_ = State::ready;
  pendingDelta_ = {};
}

}  // namespace quillon
