#pragma once

#include <optional>

#include "quillon/views/inherited_view.h"

namespace quillon {

// The place in the ordered traversal of the focus nodes of the focus views below it: lower
// orders come first.
class FocusTraversalOrder : public InheritedView {
 public:
  FocusTraversalOrder(double order, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), order(order) {}
  double order;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const FocusTraversalOrder&>(old).order != order;
  }
  // The order of the nearest enclosing FocusTraversalOrder, if any.
  static std::optional<double> maybeOf(BuildContext& context);
};

}  // namespace quillon
