/*
 * Turns key events into focus moves. A first press steps at once and starts an accelerator; while
 * the key stays down, the accelerator sends distances to onHeldScroll, which spends them as
 * further item steps. Arrow steps and held steps both go through navigateWithDelegation, so a
 * nested child can take the move before this view does, while a page press asks the coordinator in
 * onPage. A key release, the loss of primary focus or a boundary ends the hold.
 */
#include <algorithm>

#include "quillon/keys/remote_keys.h"
#include "scroll/nested/tovik_scroll_coordinator.h"
#include "scroll/trace/scroll_trace.h"
#include "scroll/view/tovik_scroll_view_state.h"

namespace tovik::scroll {

using quillon::AxisDirection;
using quillon::KeyEventResult;
namespace keys = quillon::keys;

KeyEventResult TovikScrollViewState::onKeyEvent(quillon::FocusNode&, const quillon::KeyEvent& event) {
  const ScrollConfig& c = config();
  const quillon::LogicalKeyboardKey& key = event.logicalKey;
  const bool vertical = c.direction == quillon::Axis::vertical;
  const bool crossKey = vertical ? (key == keys::arrowLeft || key == keys::arrowRight)
                                 : (key == keys::arrowUp || key == keys::arrowDown);
  // With a SingleAxisDelegate the cross-axis arrows are of use only to a child that has the focus
  // inside it. The test comes before the event kind is looked at, so the release of such a key is
  // ignored as well.
  if (std::holds_alternative<SingleAxisDelegate>(c.gridDelegate) && crossKey &&
      !(coordinator_ && coordinator_->insideChild))
    return KeyEventResult::ignored;
  // Repetition comes from the accelerators, not from the platform's auto-repeat.
  if (event.kind == quillon::KeyEventKind::repeat) return KeyEventResult::handled;
  if (event.kind == quillon::KeyEventKind::up) {
    heldKey_->onKeyUp();
    heldPageKey_->onKeyUp();
    clearHeldSuppression();
    pageKeyDown_ = false;
    return KeyEventResult::handled;
  }
  if (event.kind != quillon::KeyEventKind::down) return KeyEventResult::ignored;

  std::optional<AxisDirection> arrow;
  if (key == keys::arrowUp) arrow = AxisDirection::up;
  if (key == keys::arrowDown) arrow = AxisDirection::down;
  if (key == keys::arrowLeft) arrow = AxisDirection::left;
  if (key == keys::arrowRight) arrow = AxisDirection::right;
  if (arrow) {
    keyboardNavigated_ = true;
    return onMove(*arrow) == ScrollMoveResult::boundary ? KeyEventResult::ignored : KeyEventResult::handled;
  }
  if (key == keys::pageUp || key == keys::pageDown) {
    const bool forward = key == keys::pageDown;
    keyboardNavigated_ = true;
    // Without the flag, a second down event during the hold would page again.
    if (pageKeyDown_) return KeyEventResult::handled;
    pageKeyDown_ = true;
    onPage(forward);
    heldPageAccumulator_ = 0;
    heldPageKey_->onKeyDown(pageDirection(forward));
    return KeyEventResult::handled;
  }
  if (key == keys::enter || key == keys::select || key == keys::space) {
    onSelect();
    return KeyEventResult::handled;
  }
  return KeyEventResult::ignored;
}

// Takes one step if the accelerator accepts the press. At a boundary the hold just started is
// cancelled, or its ticks would keep trying to move past the end.
ScrollMoveResult TovikScrollViewState::onMove(AxisDirection direction) {
  if (!heldKey_->onKeyDown(direction)) return ScrollMoveResult::debounced;
  heldScrollAccumulator_ = 0;
  if (navigateWithDelegation(direction) == ScrollDelegatedNavResult::boundary) {
    heldKey_->onKeyUp();
    return ScrollMoveResult::boundary;
  }
  return ScrollMoveResult::navigated;
}

AxisDirection TovikScrollViewState::pageDirection(bool forward) const {
  if (config().direction == quillon::Axis::vertical) return forward ? AxisDirection::down : AxisDirection::up;
  return forward ? AxisDirection::right : AxisDirection::left;
}

bool TovikScrollViewState::isMainAxisDirection(AxisDirection d) const {
  const bool verticalKey = d == AxisDirection::up || d == AxisDirection::down;
  return verticalKey == (config().direction == quillon::Axis::vertical);
}

void TovikScrollViewState::onSelect() {
  const int index = scrollState_.focusedIndex;
  if (index >= 0 && view().onSelect) view().onSelect(index);
}

void TovikScrollViewState::onPage(bool forward) {
  const AxisDirection direction = pageDirection(forward);
  if (coordinator_) coordinator_->lastDirection = direction;
  // The root asks the coordinator first, since a child may page within itself or hand the move
  // back. Only notDelegated falls through to paging this view's own items.
  if (isRootRegistration()) {
    const DelegationResult result = coordinator_->tryDelegatedPageNavigation(manager_->focusedIndex, forward);
    scrollTrace("[SCROLL] ROOT _onPage forward=" + scrollTraceFlag(forward) +
                " focusedIdx=" + std::to_string(manager_->focusedIndex) + " delegation=" + delegationResultName(result));
    switch (result) {
      case DelegationResult::navigated: return centerParentOnDelegatedChild();
      case DelegationResult::enteredChild: return centerParentOnDelegatedChild(true);
      case DelegationResult::exitedChild: exitChildAndMoveParent(direction); return;
      case DelegationResult::notDelegated: break;
    }
  }
  const int old = manager_->focusedIndex;
  const int next = forward ? manager_->pageForward() : manager_->pageBackward();
  // An unchanged index means there is nowhere to page to, so neither animations nor callbacks run.
  if (next == old) return;
  manager_->focusedIndex = next;
  const double target = manager_->computeTargetOffset(next, animator_->currentOffset());
  animator_->animateTo(target, config().pageAnimationConfig);
  selectorAnimator_->animateTo(computeSelectorTarget(next));
  applyScrollState(manager_->buildState(animator_->currentOffset()), true, old);
}

// Saves up pixels until they make a whole item step and carries the rest over. With a 40-pixel
// step and 13.6 pixels a tick, the third tick reaches 40.8, moves one item and leaves 0.8.
void TovikScrollViewState::onHeldScroll(AxisDirection direction, double pixels, bool paging) {
  HeldKeyAccelerator& accelerator = paging ? *heldPageKey_ : *heldKey_;
  double& accumulator = paging ? heldPageAccumulator_ : heldScrollAccumulator_;
  if (!focusNode_.hasPrimaryFocus()) return accelerator.onKeyUp();
  quillon::Size stepSize = config().estimatedItemSize;
  // Inside a child the distance is measured by the child's item size, which may differ from this
  // view's own.
  if (coordinator_ && coordinator_->insideChild)
    if (ScrollRegistration* child = coordinator_->childAt(manager_->focusedIndex)) stepSize = child->estimatedItemSize;
  const double step =
      direction == AxisDirection::up || direction == AxisDirection::down ? stepSize.height : stepSize.width;
  accumulator += pixels;
  // While this is set, applyScrollState reports the root's index as unfocused to
  // notifyParentIndexChanged. It has to be set before the steps below cause such reports.
  if (isRootRegistration()) coordinator_->heldSuppressed = true;
  // A step of no length would never use the distance up.
  if (!(step > 0)) return;
  while (accumulator >= step) {
    accumulator -= step;
    const ScrollDelegatedNavResult result = navigateWithDelegation(direction);
    if (result == ScrollDelegatedNavResult::boundary) {
      accumulator = 0;
      clearHeldSuppression();
      accelerator.onKeyUp();
      return;
    }
    // The hold goes on, but the distance left over is dropped, so the centring that
    // exitChildAndMoveParent queued for after the frame can run before more steps follow.
    if (result == ScrollDelegatedNavResult::sectionCrossed) {
      accumulator = 0;
      return;
    }
  }
}

ScrollDelegatedNavResult TovikScrollViewState::navigateParentStep(AxisDirection direction) {
  const int old = manager_->focusedIndex;
  const std::optional<int> next = manager_->navigate(direction);
  if (!next) {
    scrollTrace("[SCROLL] ROOT _navigateParentStep BOUNDARY dir=" + scrollTraceDirection(direction) +
                " idx=" + std::to_string(old));
    // A view that is not the root passes the failed move to the coordinator; the root only returns
    // the boundary.
    if (coordinator_ && scrollId_ && !isRootRegistration()) coordinator_->onChildBoundary(direction);
    return ScrollDelegatedNavResult::boundary;
  }
  // buildState is handed nothing but an offset, so the manager must hold the new index before it
  // runs.
  manager_->focusedIndex = *next;
  const double current = animator_->currentOffset();
  const double target = manager_->computeTargetOffset(*next, current);
  scrollTrace("[SCROLL] ROOT _navigateParentStep dir=" + scrollTraceDirection(direction) + " idx=" +
              std::to_string(old) + "\u2192" + std::to_string(*next) + " offset=" + scrollTraceNumber(current) +
              "\u2192target=" + scrollTraceNumber(target));
  retargetOrAnimate(target);
  selectorAnimator_->animateTo(computeSelectorTarget(*next));
  // The old index is passed on because onAnimatorTick also rewrites scrollState_; comparing with
  // that state could hide the change and leave it unannounced.
  applyScrollState(manager_->buildState(animator_->currentOffset()), true, old);
  return ScrollDelegatedNavResult::navigated;
}

// Steps can come faster than an animation ends. A running one is given the new target, and
// animateTo is used only from rest.
void TovikScrollViewState::retargetOrAnimate(double target) {
  const bool animating = animator_->isAnimating();
  scrollTrace("[SCROLL] " + traceWho() + " _retargetOrAnimate target=" + scrollTraceNumber(target) +
              " current=" + scrollTraceNumber(animator_->currentOffset()) + " isAnimating=" +
              scrollTraceFlag(animating) + " \u2192 " + (animating ? "retarget" : "animateTo"));
  if (animating)
    animator_->retarget(target);
  else
    animator_->animateTo(target);
}

// The flag is shared through the coordinator, so only the root, which sets it, clears it.
void TovikScrollViewState::clearHeldSuppression() {
  if (isRootRegistration()) coordinator_->heldSuppressed = false;
}

}  // namespace tovik::scroll
