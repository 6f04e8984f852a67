#pragma once

#include "quillon/views/inherited_view.h"

namespace tovik::app {

// Hands the current route's navigation shell to the "AppContent" element inside the shell macro.
class AppContentScope : public quillon::InheritedView {
 public:
  AppContentScope(quillon::ViewRef navigationShell, quillon::ViewRef child)
      : InheritedView(std::move(child)), navigationShell(std::move(navigationShell)) {}
  quillon::ViewRef navigationShell;
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const AppContentScope&>(oldView).navigationShell != navigationShell;
  }
  // The navigation shell, or null; the caller becomes a dependant.
  static quillon::ViewRef of(quillon::BuildContext& context);
};

}  // namespace tovik::app
