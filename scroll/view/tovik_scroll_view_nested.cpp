/*
 * Ties a scroll view to a shared coordinator, so that a list inside a list item acts as part of
 * the outer list. A view that finds a coordinator above it registers there; otherwise it registers
 * as root, after the frame, with the one its own build creates. The root offers each move to the
 * child at its focused index and then scrolls itself by the child's focusedItemCenterInLocal. The
 * child answers through the callbacks in its registration, and when it runs out of items the root
 * moves on to its own next item.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "quillon/views/binding.h"
#include "scroll/element/tovik_scroll_item_scope.h"
#include "scroll/nested/tovik_scroll_coordinator.h"
#include "scroll/nested/tovik_scroll_coordinator_scope.h"
#include "scroll/trace/scroll_trace.h"
#include "scroll/view/tovik_scroll_view_state.h"

namespace tovik::scroll {

using quillon::AxisDirection;

namespace {
// A number as the debug console shows an unformatted one: whole values keep one decimal.
std::string scrollNestedPlainNumber(std::optional<double> value) {
  // For trace text: 12 gives 12.0 and 12.5 stays 12.5, while values from 1e15 up, infinity and NaN
  // take the general format.
  if (!value) return "null";
  if (std::floor(*value) == *value && std::abs(*value) < 1e15) return fmt::format("{:.1f}", *value);
  return fmt::format("{}", *value);
}

std::string scrollNestedBehaviorName(TovikScrollBehavior behavior) {
  return behavior == TovikScrollBehavior::center ? "TovikScrollBehavior.center" : "TovikScrollBehavior.ensureVisible";
}
}  // namespace

// These lambdas hold a bare this, so the registration must not be used once the view is gone;
// dispose unregisters it while the coordinator is still mounted.
void TovikScrollViewState::setRegistrationCallbacks() {
  registration_->jumpToIndexCallback = [this](int index) { jumpToIndexExternal(index); };
  registration_->navigateCallback = [this](AxisDirection d) { return navigateExternal(d); };
  registration_->behavior = config().defaultBehavior;
}

// The root's coordinator comes out of this view's own build, so its state is looked up by key only
// after that frame. The flag keeps rebuilds in the meantime from queuing a second lookup.
void TovikScrollViewState::scheduleRootRegistration() {
  if (rootRegistrationScheduled_) return;
  rootRegistrationScheduled_ = true;
  addPostFrame([this] {
    rootRegistrationScheduled_ = false;
    if (!mounted() || coordinator_) return;
    quillon::Element* element = context().owner() ? context().owner()->elementForGlobalKey(coordinatorKey_) : nullptr;
    auto* state = element ? dynamic_cast<TovikScrollCoordinatorState*>(element->stateOrNull()) : nullptr;
    // The flag is already clear here, so a later build can queue another try.
    if (!state) return;
    coordinator_ = state;
    // A parent index of -1 stands for a view that sits in no item.
    scrollId_ = ScrollId{state->identity(), -1};
    registration_ =
        state->registerView(config().direction, 0, &focusNode_, *scrollId_, itemCount(), -1);
    setRegistrationCallbacks();
    state->notifyParentIndexChanged(manager_->focusedIndex, true);
  });
}

// Joins the nearest coordinator above, after leaving the previous one. The same pointer means
// nothing has changed and the registration stays as it is.
void TovikScrollViewState::registerWithCoordinator() {
  TovikScrollCoordinatorState* found = TovikScrollCoordinatorScope::maybeOf(context());
  if (found == coordinator_) return;
  if (coordinator_ && scrollId_) coordinator_->unregister(*scrollId_, registration_.get());
  coordinator_ = found;
  if (!found) {
    // The id and the registration belong to the coordinator just left, so they go too; with
    // coordinator_ empty, build arranges a root registration.
    scrollId_.reset();
    registration_.reset();
    return;
  }
  const TovikScrollItemScope* scope = TovikScrollItemScope::maybeOf(context());
  const int parent = scope ? scope->index : -1;
  const ScrollConfig& c = config();
  const int count = itemCount();
  scrollId_ = ScrollId{found->identity(), parent};
  registration_ = found->registerView(c.direction, parent != -1 ? 1 : 0, &focusNode_, *scrollId_, count, parent);
  setRegistrationCallbacks();
  registration_->pageCallback = [this](bool forward) { return pageExternal(forward); };
  registration_->estimatedItemSize = c.estimatedItemSize;

  // The coordinator may answer with another item to start on. Offset and selector are then synced,
  // not animated, so the view does not visibly travel there.
  const int entry = found->resolveEntryIndex(c.direction, manager_->focusedIndex, *scrollId_, count);
  if (entry != manager_->focusedIndex && count > 0) {
    manager_->focusedIndex = entry;
    animator_->syncOffset(manager_->computeTargetOffset(entry, animator_->currentOffset()));
    const quillon::Offset selector = computeSelectorTarget(entry);
    selectorAnimator_->syncOffset(selector);
    if (renderBox_) renderBox_->updateSelectorPaintOffset(selector);
    applyScrollState(manager_->buildState(animator_->currentOffset()), true);
  }
  if (count > 0) {
    // Works out the focused item's centre from estimated sizes: index 3 with spacing 10 and size
    // 100 gives 3 * 110 + 50 = 380. jumpToIndexExternal and onItemHovered later replace it with a
    // centre taken from the item's rectangle.
    const double m = c.mainOf(c.estimatedItemSize);
    registration_->focusedItemCenterInLocal = manager_->focusedIndex * (c.spacing + m) + m / 2;
  }
}

void TovikScrollViewState::resolveNested() {
  const bool nested = TovikScrollItemScope::maybeOf(context()) != nullptr;
  if (nested == isNested_) return;
  isNested_ = nested;
  // A shrink-wrapping config is used as given whatever the nesting, so there is nothing to resolve
  // again.
  if (view().config->shrinkWrap) return;
  refreshResolvedConfig();
  manager_->setConfig(*resolvedConfig_);
}

ScrollDelegatedNavResult TovikScrollViewState::navigateWithDelegation(AxisDirection direction) {
  // Recorded before any move, because centerParentOnDelegatedChild reads it to decide which way it
  // may scroll.
  if (coordinator_) coordinator_->lastDirection = direction;
  if (isRootRegistration()) {
    if (isMainAxisDirection(direction)) {
      const DelegationResult result = coordinator_->tryDelegatedNavigation(manager_->focusedIndex, direction);
      scrollTrace("[SCROLL] ROOT _navigateWithDelegation dir=" + scrollTraceDirection(direction) +
                  " focusedIdx=" + std::to_string(manager_->focusedIndex) + " delegation=" +
                  delegationResultName(result) + " offset=" + scrollTraceNumber(animator_->currentOffset()) +
                  " insideChild=" + scrollTraceFlag(coordinator_->insideChild));
      switch (result) {
        case DelegationResult::navigated: centerParentOnDelegatedChild(); return ScrollDelegatedNavResult::navigated;
        case DelegationResult::enteredChild:
          centerParentOnDelegatedChild(true);
          return ScrollDelegatedNavResult::navigated;
        case DelegationResult::exitedChild: return exitChildAndMoveParent(direction);
        case DelegationResult::notDelegated: break;
      }
    } else if (coordinator_->insideChild) {
      // Cross-axis arrows stay with the child the focus is in: if it cannot move, that is a
      // boundary, and the parent does not step in its place.
      ScrollRegistration* reg = coordinator_->childAt(manager_->focusedIndex);
      if (!reg || !reg->navigateCallback) return ScrollDelegatedNavResult::boundary;
      const std::optional<int> next = reg->navigateCallback(direction);
      if (!next) return ScrollDelegatedNavResult::boundary;
      reg->jumpToIndexCallback(*next);
      // Looked up again because the jump runs the child's code and its index handler, after which
      // the earlier pointer may no longer be the registered one.
      if (ScrollRegistration* still = coordinator_->childAt(manager_->focusedIndex)) still->lastKnownIndex = *next;
      centerParentOnDelegatedChild();
      return ScrollDelegatedNavResult::navigated;
    }
  }
  return navigateParentStep(direction);
}

// Moves the parent on after its child has run out of items. The new offset is edge-aligned and set
// at once; centring waits until after the frame, when the new item's own child has had a chance to
// be built and registered.
ScrollDelegatedNavResult TovikScrollViewState::exitChildAndMoveParent(AxisDirection direction) {
  const int old = manager_->focusedIndex;
  const std::optional<int> next = manager_->navigate(direction);
  if (!next) {
    scrollTrace("[SCROLL] ROOT _exitChildAndMoveParent BOUNDARY dir=" + scrollTraceDirection(direction) +
                " idx=" + std::to_string(old));
    // The parent cannot move either, so the coordinator is told to take up delegation again before
    // the boundary is reported.
    if (coordinator_) coordinator_->reenterDelegation();
    if (!coordinator_ || !scrollId_) return ScrollDelegatedNavResult::boundary;
    if (!isRootRegistration()) coordinator_->onChildBoundary(direction);
    return ScrollDelegatedNavResult::boundary;
  }
  manager_->focusedIndex = *next;
  const double current = animator_->currentOffset();
  const bool forward = direction == AxisDirection::down || direction == AxisDirection::right;
  const double target = manager_->computeEdgeAlignedOffset(*next, forward, current);
  scrollTrace("[SCROLL] ROOT _exitChildAndMoveParent dir=" + scrollTraceDirection(direction) + " idx=" +
              std::to_string(old) + "\u2192" + std::to_string(*next) + " offset=" + scrollTraceNumber(current) +
              "\u2192edgeAligned=" + scrollTraceNumber(target) + " (jumpTo)");
  animator_->jumpTo(target);
  selectorAnimator_->animateTo(computeSelectorTarget(*next));
  applyScrollState(manager_->buildState(animator_->currentOffset()), true, old);
  scrollTrace("[SCROLL] ROOT scheduling post-frame _centerParentOnDelegatedChild(isEntry:true) for idx=" +
              std::to_string(*next));
  addPostFrame([this] {
    if (!mounted()) return;
    scrollTrace("[SCROLL] ROOT post-frame callback firing, offset=" + scrollTraceNumber(animator_->currentOffset()));
    centerParentOnDelegatedChild(true);
  });
  return ScrollDelegatedNavResult::sectionCrossed;
}

// Scrolls the parent towards the child's focused item rather than the child as a whole. Without a
// delegated child or a known centre there is nothing to aim at.
void TovikScrollViewState::centerParentOnDelegatedChild(bool isEntry) {
  const int focused = manager_->focusedIndex;
  ScrollRegistration* reg = coordinator_ ? coordinator_->childAt(focused) : nullptr;
  if (!reg || !reg->delegated || !reg->focusedItemCenterInLocal) {
    scrollTrace("[SCROLL] ROOT _centerParentOnDelegatedChild SKIP \u2014 child=" + scrollTraceFlag(reg != nullptr) +
                " centerInLocal=" +
                scrollNestedPlainNumber(reg ? reg->focusedItemCenterInLocal : std::nullopt) +
                " focusedIdx=" + std::to_string(focused) + " isEntry=" + scrollTraceFlag(isEntry));
    return;
  }
  const double current = animator_->currentOffset();
  const double raw = manager_->computeOffsetToCenterPointInItem(focused, *reg->focusedItemCenterInLocal);
  double target = raw;
  // After a step within the child, the parent may scroll only the way the key points. Going down
  // from 300, a raw target of 280 stays at 300 and 340 is taken; going up, 340 stays at 300 and
  // 280 is taken. An entry takes the raw target either way.
  if (!isEntry && coordinator_->lastDirection) {
    const AxisDirection d = *coordinator_->lastDirection;
    if (d == AxisDirection::down || d == AxisDirection::right)
      target = std::max(raw, current);
    else  // never backwards past where it stands; an overscroll counts as standing at 0
      target = std::clamp(raw, 0.0, std::max(0.0, current));
  }
  // Shifts under half a pixel start no animation: from 300, a target of 300.4 is skipped and 300.5
  // is not.
  const bool moves = std::abs(target - current) >= 0.5;
  scrollTrace("[SCROLL] ROOT _centerParentOnDelegatedChild isEntry=" + scrollTraceFlag(isEntry) +
              " childIdx=" + std::to_string(reg->lastKnownIndex) +
              " centerInLocal=" + scrollTraceNumber(reg->focusedItemCenterInLocal) +
              " behavior=" + scrollNestedBehaviorName(reg->behavior) + " current=" + scrollTraceNumber(current) +
              " rawTarget=" + scrollTraceNumber(raw) + " clampedTarget=" + scrollTraceNumber(target) +
              " isAnimating=" + scrollTraceFlag(animator_->isAnimating()) + " \u2192 " +
              (moves ? "retargetOrAnimate" : "SKIP(same)"));
  if (!moves) return;
  retargetOrAnimate(target);
  applyScrollState(manager_->buildState(animator_->currentOffset()));
}

// Moves the focus of this view on behalf of the coordinator or the root. In spite of the name the
// scroll is animated, and an index out of range is ignored.
void TovikScrollViewState::jumpToIndexExternal(int index) {
  if (!mounted() || index < 0 || index >= itemCount()) return;
  const int prev = manager_->focusedIndex;
  manager_->focusedIndex = index;
  const double current = animator_->currentOffset();
  const double target = manager_->computeTargetOffset(index, current);
  const std::string who =
      "[SCROLL] child(p=" + (registration_ ? std::to_string(registration_->parentIndex) : std::string("null")) + ")";
  scrollTrace(who + " _jumpToIndexExternal idx=" + std::to_string(index) + " prev=" + std::to_string(prev) +
              " offset=" + scrollTraceNumber(current) + "\u2192" + scrollTraceNumber(target));
  retargetOrAnimate(target);
  selectorAnimator_->animateTo(computeSelectorTarget(index));
  applyScrollState(manager_->buildState(animator_->currentOffset()), true, prev);
  if (!registration_) return;
  // The rectangle is taken at the target offset, not the current one, so the parent aims at where
  // the item will be once the scroll ends. A top of 120 and a bottom of 180 give 150.
  const quillon::Rect rect = manager_->computeItemRect(index, target);
  const bool vertical = config().direction == quillon::Axis::vertical;
  registration_->focusedItemCenterInLocal = vertical ? (rect.top + rect.bottom) / 2 : (rect.left + rect.right) / 2;
  scrollTrace(who + " focusedItemCenterInLocal=" + scrollTraceNumber(registration_->focusedItemCenterInLocal));
}

// Only tells where the step would lead; the caller makes the move through jumpToIndexCallback. No
// value means a boundary or an unmounted view.
std::optional<int> TovikScrollViewState::navigateExternal(AxisDirection direction) const {
  if (!mounted()) return std::nullopt;
  return manager_->navigate(direction);
}

// Paging has no empty result, so an unmounted view answers with its current index, which means no
// move.
int TovikScrollViewState::pageExternal(bool forward) const {
  if (!mounted()) return manager_->focusedIndex;
  return forward ? manager_->pageForward() : manager_->pageBackward();
}

}  // namespace tovik::scroll
