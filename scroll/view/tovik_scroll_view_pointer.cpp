/*
 * Turns wheel, trackpad, drag, hover and tap input into scroll offsets and focus changes. Pixel
 * scrolling by wheel or trackpad moves the focus to the item under the cursor, while a drag leaves
 * it where it is. Trackpad and drag keep the raw position between events and show a rubber-banded
 * one outside the range; once the input stops, the view snaps back. A new index goes into the
 * manager before buildState runs, as that is given only an offset.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include "scroll/view/tovik_scroll_view_state.h"

namespace tovik::scroll {

using quillon::AxisDirection;
using quillon::Offset;

namespace {
constexpr double kScrollMinFlingVelocity = 50.0;
constexpr auto kScrollTrackpadSettle = std::chrono::milliseconds(100);
}  // namespace

void TovikScrollViewState::onWheelScroll(double delta, Offset position, quillon::PointerDeviceKind kind) {
  // The item-step mode wins over the kind of device, so in it a trackpad steps by items too.
  if (config().wheelScrollMode == WheelScrollMode::itemStep) return onWheelScrollItem(delta);
  if (kind == quillon::PointerDeviceKind::trackpad) return onTrackpadScrollPixel(position, delta);
  onWheelScrollPixel(position, delta);
}

void TovikScrollViewState::focusOnIndexAt(double value, Offset position) {
  const int index = manager_->nearestIndexAtCursor(value, mainOf(position), crossOf(position));
  if (index >= 0 && index != manager_->focusedIndex) {
    const int old = manager_->focusedIndex;
    manager_->focusedIndex = index;
    // The offset has just changed without animation, so the selector jumps as well, to the item's
    // place at that same offset.
    selectorAnimator_->jumpTo(manager_->computeItemRect(index, value).topLeft());
    applyScrollState(manager_->buildState(value), true, old);
    return;
  }
  applyScrollState(manager_->buildState(value));
}

void TovikScrollViewState::onWheelScrollPixel(Offset position, double delta) {
  // The wheel never overscrolls, whatever clampEdges says.
  const double value = std::clamp(animator_->currentOffset() + delta, 0.0, stateHolder_.maxOffset);
  animator_->syncOffset(value);
  focusOnIndexAt(value, position);
}

// The size of delta is not used: one event moves one item.
void TovikScrollViewState::onWheelScrollItem(double delta) {
  const bool vertical = config().direction == quillon::Axis::vertical;
  navigateDirect(delta > 0 ? (vertical ? AxisDirection::down : AxisDirection::right)
                           : (vertical ? AxisDirection::up : AxisDirection::left));
}

// Unlike navigateWithDelegation, this asks no child and reports no boundary.
void TovikScrollViewState::navigateDirect(AxisDirection direction) {
  const std::optional<int> next = manager_->navigate(direction);
  if (!next) return;
  const int old = manager_->focusedIndex;
  manager_->focusedIndex = *next;
  retargetOrAnimate(manager_->computeTargetOffset(*next, animator_->currentOffset()));
  selectorAnimator_->animateTo(computeSelectorTarget(*next));
  applyScrollState(manager_->buildState(animator_->currentOffset()), true, old);
}

void TovikScrollViewState::onTrackpadScrollPixel(Offset position, double delta) {
  const double largest = stateHolder_.maxOffset;
  // Carries on from the raw position kept while outside the range. With a limit of 1000 and a
  // factor of 0.5, raw 1040 is shown as 1020; a delta of -10 then gives 1030, shown as 1015.
  // Starting from the shown offset would band it twice.
  const double base =
      trackpadOverscroll_ ? *trackpadOverscroll_ : std::clamp(animator_->currentOffset(), 0.0, largest);
  const double value = base + delta;
  if (value < 0 || value > largest) {
    trackpadOverscroll_ = value;
    const double shown = applyRubberBand(value);
    animator_->syncOffsetUnclamped(shown);
    applyScrollState(manager_->buildState(shown));
    restartTrackpadSettle();
    return;
  }
  trackpadOverscroll_.reset();
  if (trackpadSettleTicker_) trackpadSettleTicker_->stop();
  animator_->syncOffset(value);
  focusOnIndexAt(value, position);
}

// Stopping and starting begins the wait anew, so the view settles about 100 ms after the last
// out-of-range event, not in the middle of the gesture.
void TovikScrollViewState::restartTrackpadSettle() {
  if (!trackpadSettleTicker_) {
    trackpadSettleTicker_ = tickerFactory()([this](quillon::FrameDuration elapsed) {
      if (elapsed < kScrollTrackpadSettle) return;
      trackpadSettleTicker_->stop();
      settleTrackpad();
    });
  }
  trackpadSettleTicker_->stop();
  trackpadSettleTicker_->start();
}

void TovikScrollViewState::settleTrackpad() {
  trackpadOverscroll_.reset();
  const double now = animator_->currentOffset();
  if (now < 0 || now > stateHolder_.maxOffset) animator_->snapBackToBounds();
}

// Joins up at both edges without a jump: with a limit of 1000 and a factor of 0.25, -40 is shown
// as -10 and 1100 as 1025.
double TovikScrollViewState::applyRubberBand(double x) const {
  const double largest = stateHolder_.maxOffset;
  const double factor = config().rubberBandFactor;
  if (x < 0) return x * factor;
  if (x > largest) return largest + (x - largest) * factor;
  return x;
}

void TovikScrollViewState::onDragStart() {
  dragOffset_ = std::clamp(animator_->currentOffset(), 0.0, stateHolder_.maxOffset);
}

void TovikScrollViewState::onDragUpdate(Offset delta) {
  // The content follows the finger, so the offset runs against it: moving up by 30 adds 30.
  const double d = -mainOf(delta);
  double shown;
  // The raw sum is kept apart from the banded offset. An update with no start before it is simply
  // clamped to the range.
  if (dragOffset_) {
    *dragOffset_ += d;
    shown = applyRubberBand(*dragOffset_);
    animator_->syncOffsetUnclamped(shown);
  } else {
    shown = std::clamp(animator_->currentOffset() + d, 0.0, stateHolder_.maxOffset);
    animator_->syncOffset(shown);
  }
  applyScrollState(manager_->buildState(shown));
}

void TovikScrollViewState::onDragEnd(const quillon::DragEndDetails& details) {
  dragOffset_.reset();
  const double now = animator_->currentOffset();
  // Outside the range the snap back comes first and the release speed is dropped.
  if (now < 0 || now > stateHolder_.maxOffset) return animator_->snapBackToBounds();
  maybeFling(mainOf(details.velocity.pixelsPerSecond));
}

bool TovikScrollViewState::maybeFling(double velocity) {
  const double v = -velocity;
  if (v == 0 || std::abs(v) < kScrollMinFlingVelocity) return false;
  animator_->fling(v);
  return true;
}

void TovikScrollViewState::onHover(Offset position) {
  // The first hover after a key move is swallowed: the pointer did not mean to move the focus.
  if (keyboardNavigated_) {
    keyboardNavigated_ = false;
    return;
  }
  const int index = manager_->nearestIndexAtCursor(animator_->currentOffset(), mainOf(position), crossOf(position));
  if (index >= 0) onItemHovered(index);
}

void TovikScrollViewState::onItemHovered(int index) {
  if (index == manager_->focusedIndex) return;
  const int old = manager_->focusedIndex;
  manager_->focusedIndex = index;
  const quillon::Rect rect = manager_->computeItemRect(index, animator_->currentOffset());
  selectorAnimator_->jumpTo(rect.topLeft());
  applyScrollState(manager_->buildState(animator_->currentOffset()), true, old);
  // The parent centres on this value, so a delegated child keeps it in step with the hovered item.
  if (registration_ && registration_->delegated)
    registration_->focusedItemCenterInLocal = mainOf({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void TovikScrollViewState::onTap(Offset position) {
  const int index = manager_->nearestIndexAtCursor(animator_->currentOffset(), mainOf(position), crossOf(position));
  if (index >= 0) onItemTapped(index);
}

void TovikScrollViewState::onItemTapped(int index) {
  if (index != manager_->focusedIndex) {
    const int old = manager_->focusedIndex;
    manager_->focusedIndex = index;
    // A tap does not scroll, so the selector goes to where the item stands now.
    const Offset to = manager_->computeItemRect(index, animator_->currentOffset()).topLeft();
    if (focusNode_.hasFocus())
      selectorAnimator_->animateTo(to);
    else
      selectorAnimator_->jumpTo(to);
    applyScrollState(manager_->buildState(animator_->currentOffset()), true, old);
  }
  // Runs for a tap on the focused item too, and after the index change has been announced.
  if (view().onSelect) view().onSelect(index);
}

// build connects this only for a view that is not delegated, since a delegated one may not request
// focus.
void TovikScrollViewState::onMouseEnter() { focusNode_.requestFocus(); }

}  // namespace tovik::scroll
