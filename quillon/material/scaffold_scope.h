#pragma once

#include <functional>

#include "quillon/views/inherited_view.h"

namespace quillon {

// What the views of a page know of the page around them: whether it has drawers, and how to
// open them.
class ScaffoldScope : public InheritedView {
 public:
  ScaffoldScope(ViewRef child, KeyRef key = nullptr) : InheritedView(std::move(child), std::move(key)) {}
  bool hasDrawer = false;
  bool hasEndDrawer = false;
  std::function<void()> openDrawer;
  std::function<void()> openEndDrawer;
  std::function<void()> closeDrawer;
  bool updateShouldNotify(const InheritedView& old) const override {
    const auto& o = static_cast<const ScaffoldScope&>(old);
    return o.hasDrawer != hasDrawer || o.hasEndDrawer != hasEndDrawer;
  }
  static const ScaffoldScope* maybeOf(BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<ScaffoldScope>();
  }
};

}  // namespace quillon
