/*
 * Turns the positions of the tracked pointers into a centre and a spread, and reports their change
 * as a scale gesture. Moves are first measured against a baseline until the slop is passed and the
 * arena is claimed; after acceptance they produce the start and the updates. Whenever a pointer
 * joins or leaves the others, the baseline is taken again so the scale does not jump.
 */
#include "quillon/gestures/scale_recognizer.h"

#include <algorithm>
#include <cmath>

namespace quillon {

Offset ScaleGestureRecognizer::focal() const {
  Offset sum;
  for (auto& [p, pos] : positions_) sum += pos;
  return positions_.empty() ? Offset{} : sum / double(positions_.size());
}

// The mean distance from the centre: pointers at x = 0 and x = 100 give 50, a single pointer gives
// 0.
double ScaleGestureRecognizer::span(Offset f) const {
  double total = 0;
  for (auto& [p, pos] : positions_) total += (pos - f).distance();
  return positions_.empty() ? 0 : total / double(positions_.size());
}

bool ScaleGestureRecognizer::beyondSlop(Offset f, double s) const {
  // A finger among mice keeps the finger's slop: the gesture is as loose as its loosest pointer.
  double hitSlop = 0, panSlop = 0;
  for (auto& [p, kind] : kinds_) {
    hitSlop = std::max(hitSlop, hitSlopFor(kind));
    panSlop = std::max(panSlop, panSlopFor(kind));
  }
  return std::abs(s - initialSpan_) > hitSlop || (f - initialFocal_).distance() > panSlop;
}

// After a pinch to 1.5, a third finger makes 1.5 the base and the new spread the divisor, so the
// next update continues from 1.5.
void ScaleGestureRecognizer::restartBaseline() {
  // A pointer added or lifted changes the spread by itself; the scale carries on from where it was.
  scaleBase_ = lastScale_;
  initialFocal_ = focal();
  initialSpan_ = span(initialFocal_);
}

void ScaleGestureRecognizer::addPointer(const PointerEvent& down) {
  positions_[down.pointer] = down.position;
  kinds_[down.pointer] = down.kind;
  startTrackingPointer(down.pointer);
  restartBaseline();
}

void ScaleGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (!positions_.count(event.pointer)) return;
  if (event.change == PointerChange::move) {
    positions_[event.pointer] = event.position;
    const Offset f = focal();
    const double s = span(f);
    // A spread grown from 50 to 75 over a base of 1 gives 1.5. With one pointer the spread is 0,
    // so the base is kept and nothing is divided by zero.
    const double scale = initialSpan_ > 0 && s > 0 ? scaleBase_ * s / initialSpan_ : scaleBase_;
    if (!accepted_) {
      if (beyondSlop(f, s)) resolve(GestureDisposition::accepted);
      // The move that crosses the slop reports nothing itself; onStart comes with the next move
      // after acceptance.
      return;
    }
    lastScale_ = scale;
    if (!started_) {
      started_ = true;
      if (onStart) onStart(f);
    }
    if (onUpdate) onUpdate({f, scale, int(positions_.size())});
  } else if (event.change == PointerChange::up || event.change == PointerChange::cancel) {
    positions_.erase(event.pointer);
    kinds_.erase(event.pointer);
    stopTrackingPointer(event.pointer);
    // A pointer lifted before the gesture has won gives up its own arena only; the remaining
    // pointers can still win.
    if (!accepted_) resolvePointer(event.pointer, GestureDisposition::rejected);
    if (positions_.empty()) {
      const bool wasStarted = started_;
      accepted_ = started_ = false;
      scaleBase_ = lastScale_ = 1;
      if (wasStarted && onEnd) onEnd();
    } else {
      restartBaseline();
    }
  }
}

void ScaleGestureRecognizer::accepted(int pointer) {
  (void)pointer;
  if (positions_.empty()) return;
  accepted_ = true;
  // Every pointer of the gesture belongs to it now.
  resolve(GestureDisposition::accepted);
}

void ScaleGestureRecognizer::rejected(int pointer) {
  positions_.erase(pointer);
  kinds_.erase(pointer);
  stopTrackingPointer(pointer);
  if (positions_.empty()) {
    accepted_ = started_ = false;
    scaleBase_ = lastScale_ = 1;
  } else {
    restartBaseline();
  }
}

}  // namespace quillon
