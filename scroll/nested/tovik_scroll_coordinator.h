/*
 * Declares the view that places a coordinator above a scroll subtree and the state that does its
 * work. The state outlives rebuilds of the view and is handed down by raw pointer, so descendants
 * must not use it after it is disposed. Registrations are shared with the views that made them,
 * while the child and root lookups return borrowed pointers.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "quillon/views/stateful_view.h"
#include "scroll/nested/scroll_registration.h"

namespace tovik::scroll {

// Sits around a root scroll view's content; the views inside register with it, and it hands
// keyboard navigation into and out of nested views.
class TovikScrollCoordinator : public quillon::StatefulView {
 public:
  TovikScrollCoordinator(quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), child(std::move(child)) {}
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikScrollCoordinator"; }
};

class TovikScrollCoordinatorState : public quillon::StateOf<TovikScrollCoordinator> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override;

  // Views hold their registration; a newer one under an equal id leaves the older one stale.
  std::shared_ptr<ScrollRegistration> registerView(quillon::Axis axis, int depth, quillon::FocusNode* focusNode,
                                                   ScrollId id, int itemCount, int parentIndex);
  void unregister(const ScrollId& id, const ScrollRegistration* registration);
  ScrollRegistration* rootRegistration() const;
  ScrollRegistration* childAt(int index) const;
  int resolveEntryIndex(quillon::Axis axis, int current, const ScrollId& id, int itemCount);
  std::optional<int> consumePreservedIndex(const ScrollId& id);
  void updateLastKnownIndex(const ScrollId& id, int index);
  bool notifyParentIndexChanged(int index, bool focused);
  void onChildBoundary(quillon::AxisDirection direction);
  // Gives the keys back to the child without moving its index, unlike entry through
  // tryDelegatedNavigation.
  void reenterDelegation() { insideChild = true; }
  DelegationResult tryDelegatedNavigation(int parentIndex, quillon::AxisDirection direction);
  DelegationResult tryDelegatedPageNavigation(int parentIndex, bool forward);
  int resolveChildEntryIndex(ScrollRegistration& registration, quillon::AxisDirection direction);

  // The object's address as a number: unique among live coordinators, but it may be reused after
  // one is destroyed.
  long long identity() const { return static_cast<long long>(reinterpret_cast<std::uintptr_t>(this)); }
  int registrationCount() const { return int(order_.size()); }

  // Empty until a child boundary is crossed; resolveEntryIndex then falls back to the current
  // index.
  std::optional<quillon::AxisDirection> lastDirection;
  // True while navigation keys go to the delegated child under the root's current item.
  bool insideChild = false;
  bool heldSuppressed = false;

 private:
  ScrollRegistration* find(const ScrollId& id) const;
  std::string navHead(int parentIndex, quillon::AxisDirection direction) const;

  // Registrations in insertion order.
  std::vector<std::shared_ptr<ScrollRegistration>> order_;
  // Filled by unregister and emptied entry by entry by consumePreservedIndex; an id that does not
  // return keeps its entry.
  std::unordered_map<ScrollId, int, ScrollIdHash> preservedIndices_;
};

}  // namespace tovik::scroll
