#pragma once

#include <functional>
#include <memory>

#include "quillon/views/inherited_view.h"

namespace quillon {

class ScaffoldGeometry;

// What the views of a page know of the page around them: whether it has drawers, how to
// open them, and where its bottom bar and floating button were laid out.
class ScaffoldScope : public InheritedView {
 public:
  ScaffoldScope(ViewRef child, KeyRef key = nullptr) : InheritedView(std::move(child), std::move(key)) {}
  bool hasDrawer = false;
  bool hasEndDrawer = false;
  bool drawerOpen = false;
  bool endDrawerOpen = false;
  std::function<void()> openDrawer;
  std::function<void()> openEndDrawer;
  std::function<void()> closeDrawer;
  std::shared_ptr<ScaffoldGeometry> geometry;
  bool updateShouldNotify(const InheritedView& old) const override {
    const auto& o = static_cast<const ScaffoldScope&>(old);
    return o.hasDrawer != hasDrawer || o.hasEndDrawer != hasEndDrawer || o.drawerOpen != drawerOpen ||
           o.endDrawerOpen != endDrawerOpen || o.geometry != geometry;
  }
  static const ScaffoldScope* maybeOf(BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<ScaffoldScope>();
  }
};

}  // namespace quillon
