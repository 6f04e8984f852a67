/*
 * Sums a pan's movement until it is long enough to choose an axis, then keeps that axis until an
 * event other than an update resets it. Under a horizontal lock each update goes to the callback
 * with its sign flipped; under a vertical one nothing does.
 */
#include "editor/widgets/code_editor/pan_axis_lock.h"

#include <cmath>

#include "quillon/gestures/pointer_pan_zoom_event.h"

namespace tovik::editor {

PanAxisLock::PanAxisLock(std::function<void(double)> applyHorizontalScroll)
    : applyHorizontalScroll_(std::move(applyHorizontalScroll)) {}

void PanAxisLock::reset() {
  locked_ = false;
  lockedVertical_ = false;
  lockedHorizontal_ = false;
  accumulatedX_ = 0;
  accumulatedY_ = 0;
}

void PanAxisLock::handle(const quillon::PointerPanZoomEvent& event) {
  if (event.phase == quillon::PointerPanZoomPhase::update) {
    handleUpdate(event);
  } else {
    reset();
  }
}

void PanAxisLock::handleUpdate(const quillon::PointerPanZoomEvent& event) {
  if (locked_) {
    if (lockedHorizontal_ && applyHorizontalScroll_) applyHorizontalScroll_(-event.panDelta.dx);
    return;
  }
  accumulatedX_ += event.panDelta.dx;
  accumulatedY_ += event.panDelta.dy;
  // Deltas of (3, 1) and then (2, 1) sum to 5 + 2 = 7, past 6, so the pan locks sideways and
  // passes on -5.
  if (std::fabs(accumulatedX_) + std::fabs(accumulatedY_) < kLockDistance) return;
  locked_ = true;
  // A tie locks sideways.
  lockedVertical_ = std::fabs(accumulatedY_) > std::fabs(accumulatedX_);
  lockedHorizontal_ = !lockedVertical_;
  // The movement before the lock is not lost.
  if (lockedHorizontal_ && applyHorizontalScroll_) applyHorizontalScroll_(-accumulatedX_);
}

}  // namespace tovik::editor
