/*
 * Declares one builder for each tab element, which passes its element name to the base class and
 * overrides build() and paramTable(). The controller's builder receives a child that is already a
 * view, while the other two receive child elements and build them themselves.
 */
#pragma once

// The tab elements: a default tab controller shared by the tab bar and the tab pages below it.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikDefaultTabControllerBuilder : public TovikWidgetBuilder {
 public:
  TovikDefaultTabControllerBuilder() : TovikWidgetBuilder("DefaultTabController") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikTabBarBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikTabBarBuilder() : TovikMultiWidgetBuilder("TabBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// Treats children as the tab bar's builder does, so equal positions in both lists give a tab and
// its page.
class TovikTabBarViewBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikTabBarViewBuilder() : TovikMultiWidgetBuilder("TabBarView") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
