#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::app {

// "RouteData": binds its subscribed-variable attributes to what the current route matched.
class TovikRouteDataBuilder : public render::TovikWidgetBuilder {
 public:
  TovikRouteDataBuilder() : TovikWidgetBuilder("RouteData") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::app
