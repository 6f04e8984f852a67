#pragma once

#include "quillon/views/inherited_view.h"

namespace tovik::scroll {

// The index of the scroll item a subtree belongs to.
class TovikScrollItemScope : public quillon::InheritedView {
 public:
  TovikScrollItemScope(int index, quillon::ViewRef child) : InheritedView(std::move(child)), index(index) {}
  int index;
  bool updateShouldNotify(const quillon::InheritedView& oldView) const override {
    return static_cast<const TovikScrollItemScope&>(oldView).index != index;
  }
  std::string typeName() const override { return "TovikScrollItemScope"; }
  // The nearest enclosing scope, without depending on it; null outside any scroll item.
  static const TovikScrollItemScope* maybeOf(const quillon::BuildContext& context) {
    return context.getInheritedViewOfExactType<TovikScrollItemScope>();
  }
};

}  // namespace tovik::scroll
