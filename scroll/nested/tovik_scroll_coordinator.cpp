/*
 * Decides whether a navigation key moves the root view or a view nested in one of its items. Views
 * register here, and a nested view on the root's axis becomes delegated: focus can stay with the
 * root while keys are passed to the child's callbacks. The insideChild flag says which side has
 * the keys; entering a child sets it, and reaching the child's edge clears it. When a view
 * unregisters, its last index is kept under its id, so a later registration or entry with that id
 * can resume there.
 */
#include "scroll/nested/tovik_scroll_coordinator.h"

#include <algorithm>

#include "scroll/nested/tovik_scroll_coordinator_scope.h"
#include "scroll/trace/scroll_trace.h"

namespace tovik::scroll {

using quillon::AxisDirection;

std::string delegationResultName(DelegationResult result) {
  switch (result) {
    case DelegationResult::navigated: return "DelegationResult.navigated";
    case DelegationResult::enteredChild: return "DelegationResult.enteredChild";
    case DelegationResult::exitedChild: return "DelegationResult.exitedChild";
    case DelegationResult::notDelegated: return "DelegationResult.notDelegated";
  }
  // Reached only for a value outside the enumerators.
  return "null";
}

std::unique_ptr<quillon::State> TovikScrollCoordinator::createState() const {
  return std::make_unique<TovikScrollCoordinatorState>();
}

quillon::ViewRef TovikScrollCoordinatorState::build(quillon::BuildContext&) {
  return quillon::makeView<TovikScrollCoordinatorScope>(this, view().child);
}

// The pointer is borrowed from order_ and can dangle once the entry is replaced or erased, so
// don't keep it across a callback.
ScrollRegistration* TovikScrollCoordinatorState::find(const ScrollId& id) const {
  for (const auto& r : order_)
    if (r->id == id) return r.get();
  return nullptr;
}

ScrollRegistration* TovikScrollCoordinatorState::rootRegistration() const {
  for (const auto& r : order_)
    if (r->parentIndex == -1) return r.get();
  return nullptr;
}

// With two views under one item, the one earlier in order_ wins.
ScrollRegistration* TovikScrollCoordinatorState::childAt(int index) const {
  for (const auto& r : order_)
    if (r->parentIndex == index) return r.get();
  return nullptr;
}

std::shared_ptr<ScrollRegistration> TovikScrollCoordinatorState::registerView(quillon::Axis axis, int depth,
                                                                              quillon::FocusNode* focusNode,
                                                                              ScrollId id, int itemCount,
                                                                              int parentIndex) {
  auto reg = std::make_shared<ScrollRegistration>();
  reg->id = id;
  reg->axis = axis;
  reg->parentIndex = parentIndex;
  reg->depth = depth;
  reg->focusNode = focusNode;
  reg->itemCount = itemCount;
  ScrollRegistration* root = rootRegistration();
  // A nested view on the other axis is not delegated; notifyParentIndexChanged gives it real focus
  // instead.
  if (parentIndex != -1 && root && root->axis == axis) reg->delegated = true;
  auto same = std::find_if(order_.begin(), order_.end(), [&](const auto& r) { return r->id == id; });
  // An equal id replaces the entry in place, so its position in the lookup order is kept.
  if (same != order_.end())
    *same = reg;
  else
    order_.push_back(reg);
  scrollTrace("[SCROLL] coordinator.register id=" + id.toString() + " axis=" + scrollTraceAxis(axis) +
              " depth=" + std::to_string(depth) + " delegated=" + scrollTraceFlag(reg->delegated) +
              " regCount=" + std::to_string(order_.size()));
  // Looked up again because the entry just replaced may have been the root, which would leave the
  // earlier pointer stale.
  root = rootRegistration();
  // A delegated child that comes back under the root's current item, with an index preserved from
  // before, takes the keys again.
  if (reg->delegated && parentIndex != -1 && root && root->lastKnownIndex == parentIndex &&
      preservedIndices_.count(id))
    insideChild = true;
  // Nested views may register before their root, when there was no axis to compare with. Once the
  // root arrives, those on its axis are marked delegated here.
  if (parentIndex == -1)
    for (const auto& r : order_)
      if (r->parentIndex != -1 && r->axis == axis && !r->delegated) r->delegated = true;
  return reg;
}

void TovikScrollCoordinatorState::unregister(const ScrollId& id, const ScrollRegistration* registration) {
  auto it = std::find_if(order_.begin(), order_.end(), [&](const auto& r) { return r->id == id; });
  // Compares the object as well as the id. If a newer view has registered under the same id, a
  // late call from the older one must not remove the newer entry.
  if (it == order_.end() || it->get() != registration) {
    scrollTrace("[SCROLL] coordinator.unregister SKIP id=" + id.toString() + " (stale caller)");
    return;
  }
  // Holds a reference past the erase, since lastKnownIndex, delegated and parentIndex are still
  // read below.
  std::shared_ptr<ScrollRegistration> removed = *it;
  order_.erase(it);
  scrollTrace("[SCROLL] coordinator.unregister id=" + id.toString() + " lastIdx=" +
              std::to_string(removed->lastKnownIndex) + " regCount=" + std::to_string(order_.size()));
  preservedIndices_[id] = removed->lastKnownIndex;
  ScrollRegistration* root = rootRegistration();
  if (insideChild && removed->delegated && root && removed->parentIndex == root->lastKnownIndex) insideChild = false;
}

// A preserved index is good for one use: reading it also erases it, so a second call for the same
// id returns nothing.
std::optional<int> TovikScrollCoordinatorState::consumePreservedIndex(const ScrollId& id) {
  auto it = preservedIndices_.find(id);
  if (it == preservedIndices_.end()) return std::nullopt;
  const int index = it->second;
  preservedIndices_.erase(it);
  return index;
}

// Picks the start index of a view in order of preference: the preserved index, then the edge
// facing the last direction, then the current index. Moving up into a vertical list of 5 starts at
// 4, moving down at 0; a direction across the axis leaves the current index.
int TovikScrollCoordinatorState::resolveEntryIndex(quillon::Axis axis, int current, const ScrollId& id,
                                                   int itemCount) {
  // Also keeps the clamp below valid, as its upper bound would be -1 with no items.
  if (itemCount == 0) return current;
  if (auto preserved = consumePreservedIndex(id)) return std::clamp(*preserved, 0, itemCount - 1);
  if (!lastDirection) return current;
  if (axis == quillon::Axis::vertical) {
    if (*lastDirection == AxisDirection::up) return itemCount - 1;
    if (*lastDirection == AxisDirection::down) return 0;
  } else {
    if (*lastDirection == AxisDirection::left) return itemCount - 1;
    if (*lastDirection == AxisDirection::right) return 0;
  }
  return current;
}

int TovikScrollCoordinatorState::resolveChildEntryIndex(ScrollRegistration& reg, AxisDirection direction) {
  // A preserved index of 9 in a child that now has 5 items becomes 4. The inner max keeps the
  // bounds in order when the count is 0.
  if (auto preserved = consumePreservedIndex(reg.id)) return std::clamp(*preserved, 0, std::max(0, reg.itemCount - 1));
  if (direction == AxisDirection::down || direction == AxisDirection::right) return 0;
  return reg.itemCount - 1;
}

void TovikScrollCoordinatorState::updateLastKnownIndex(const ScrollId& id, int index) {
  if (ScrollRegistration* r = find(id)) r->lastKnownIndex = index;
}

// Returns true when the child at the index takes over. A delegated child does so through
// insideChild alone, without a focus change; another child is asked to take focus, and if it
// already has focus the result is false.
bool TovikScrollCoordinatorState::notifyParentIndexChanged(int index, bool focused) {
  if (!focused) return false;
  ScrollRegistration* reg = childAt(index);
  if (!reg) {
    insideChild = false;
    return false;
  }
  if (reg->delegated) {
    insideChild = true;
    return true;
  }
  if (reg->focusNode && !reg->focusNode->hasFocus()) {
    reg->focusNode->requestFocus();
    return true;
  }
  return false;
}

void TovikScrollCoordinatorState::onChildBoundary(AxisDirection direction) {
  // Stored for resolveEntryIndex, which uses it to choose the edge at which the next view starts.
  lastDirection = direction;
  insideChild = false;
  if (ScrollRegistration* root = rootRegistration(); root && root->focusNode) root->focusNode->requestFocus();
}

std::string TovikScrollCoordinatorState::navHead(int parentIndex, AxisDirection direction) const {
  return "[SCROLL] coordinator.tryDelegatedNavigation pIdx=" + std::to_string(parentIndex) +
         " dir=" + scrollTraceDirection(direction);
}

// Works as a two-state switch on insideChild. Outside, a key enters the child at the index from
// resolveChildEntryIndex; inside, it asks the child for its next index, and no answer means the
// edge was reached and the keys go back to the parent.
DelegationResult TovikScrollCoordinatorState::tryDelegatedNavigation(int p, AxisDirection direction) {
  ScrollRegistration* reg = childAt(p);
  if (!reg || !reg->delegated || !reg->jumpToIndexCallback) {
    insideChild = false;
    scrollTrace(navHead(p, direction) + " \u2192 notDelegated (child=" + scrollTraceFlag(reg != nullptr) +
                ", delegated=" + (reg ? scrollTraceFlag(reg->delegated) : std::string("null")) +
                ", jumpToIndex=" + scrollTraceFlag(reg && reg->jumpToIndexCallback) + ")");
    return DelegationResult::notDelegated;
  }
  if (insideChild) {
    std::optional<int> next = reg->navigateCallback ? reg->navigateCallback(direction) : std::nullopt;
    if (!next) {
      insideChild = false;
      scrollTrace(navHead(p, direction) + " \u2192 exitedChild (was at idx=" + std::to_string(reg->lastKnownIndex) +
                  ")");
      return DelegationResult::exitedChild;
    }
    scrollTrace(navHead(p, direction) + " \u2192 navigated idx=" + std::to_string(reg->lastKnownIndex) + "\u2192" +
                std::to_string(*next));
    // The callback is copied before the call and the child looked up again afterwards, because
    // jumping may run code that replaces or removes this registration.
    auto jump = reg->jumpToIndexCallback;
    jump(*next);
    if (ScrollRegistration* still = childAt(p)) still->lastKnownIndex = *next;
    return DelegationResult::navigated;
  }
  // Set before the jump, so code reached from the callback already sees the child as entered.
  insideChild = true;
  const int entry = resolveChildEntryIndex(*reg, direction);
  scrollTrace(navHead(p, direction) + " \u2192 enteredChild entryIdx=" + std::to_string(entry) +
              " itemCount=" + std::to_string(reg->itemCount));
  auto jump = reg->jumpToIndexCallback;
  jump(entry);
  if (ScrollRegistration* still = childAt(p)) still->lastKnownIndex = entry;
  return DelegationResult::enteredChild;
}

DelegationResult TovikScrollCoordinatorState::tryDelegatedPageNavigation(int p, bool forward) {
  ScrollRegistration* reg = childAt(p);
  if (!reg || !reg->delegated || !reg->pageCallback) return DelegationResult::notDelegated;
  const std::string head = "[SCROLL] coordinator.tryDelegatedPageNavigation pIdx=" + std::to_string(p) +
                           " forward=" + scrollTraceFlag(forward);
  if (insideChild) {
    const int old = reg->lastKnownIndex;
    const int next = reg->pageCallback(forward);
    reg->lastKnownIndex = next;
    // The page callback returns a plain index, so an unchanged one is the sign of the edge: paging
    // forward at 9 in a list of 10 gives 9 again and leaves the child.
    if (next == old) {
      insideChild = false;
      scrollTrace(head + " \u2192 exitedChild (was at idx=" + std::to_string(old) + ")");
      return DelegationResult::exitedChild;
    }
    scrollTrace(head + " \u2192 navigated idx=" + std::to_string(old) + "\u2192" + std::to_string(next));
    auto jump = reg->jumpToIndexCallback;
    jump(next);
    return DelegationResult::navigated;
  }
  insideChild = true;
  // Down and up stand for forward and backward on either axis, since resolveChildEntryIndex treats
  // right like down and left like up.
  const int entry = resolveChildEntryIndex(*reg, forward ? AxisDirection::down : AxisDirection::up);
  scrollTrace(head + " \u2192 enteredChild entryIdx=" + std::to_string(entry));
  auto jump = reg->jumpToIndexCallback;
  jump(entry);
  if (ScrollRegistration* still = childAt(p)) still->lastKnownIndex = entry;
  return DelegationResult::enteredChild;
}

}  // namespace tovik::scroll
