#pragma once

// The navigation bars and the rail: item children become destinations, a tap is reported with
// the item's position, and the selected position always comes in through an attribute.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

#define TOVIK_NAVIGATION_BUILDER(ClassName, elementText)                                           \
  class ClassName : public TovikMultiWidgetBuilder {                                               \
   public:                                                                                         \
    ClassName() : TovikMultiWidgetBuilder(elementText) {}                                          \
    quillon::ViewRef build(const TovikParamsPtr& params,                                           \
                           const std::vector<language::TovikElementPtr>& children) const override; \
    const TovikParamTable* paramTable() const override;                                            \
  }

TOVIK_NAVIGATION_BUILDER(TovikBottomNavigationBarBuilder, "BottomNavigationBar");
TOVIK_NAVIGATION_BUILDER(TovikNavigationBarBuilder, "NavigationBar");
TOVIK_NAVIGATION_BUILDER(TovikNavigationRailBuilder, "NavigationRail");
TOVIK_NAVIGATION_BUILDER(TovikCupertinoTabBarBuilder, "CupertinoTabBar");

#undef TOVIK_NAVIGATION_BUILDER

}  // namespace tovik::render
