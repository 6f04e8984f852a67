#pragma once

#include "quillon/views/inherited_view.h"

namespace tovik::scroll {

class TovikScrollCoordinatorState;

// Publishes a coordinator to the scroll views below it; its replacement never notifies.
class TovikScrollCoordinatorScope : public quillon::InheritedView {
 public:
  TovikScrollCoordinatorScope(TovikScrollCoordinatorState* state, quillon::ViewRef child)
      : InheritedView(std::move(child)), state(state) {}
  TovikScrollCoordinatorState* state;
  bool updateShouldNotify(const quillon::InheritedView&) const override { return false; }
  std::string typeName() const override { return "TovikScrollCoordinatorScope"; }
  // The nearest enclosing coordinator, without depending on it.
  static TovikScrollCoordinatorState* maybeOf(const quillon::BuildContext& context) {
    const auto* scope = context.getInheritedViewOfExactType<TovikScrollCoordinatorScope>();
    return scope ? scope->state : nullptr;
  }
};

}  // namespace tovik::scroll
