#pragma once

// The markup elements with which a document declares a whole application.

#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::app {

// "AppMainBuilder": the app shell, from its route children and its "shell" macro.
class TovikAppMainBuilder : public render::TovikMultiWidgetBuilder {
 public:
  TovikAppMainBuilder() : TovikMultiWidgetBuilder("AppMainBuilder") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;
};

// "AppRoute": a path pattern, full screen or not, and its sub-routes.
class TovikAppRouteBuilder : public render::TovikChildSpecBuilder {
 public:
  TovikAppRouteBuilder() : TovikChildSpecBuilder("AppRoute") {}
  render::TovikChildSpecPtr build(const render::TovikParamsPtr& params,
                                  const std::vector<render::TovikChildSpecPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;
};

// "AppContent": the current route, where the shell macro puts it.
class TovikAppContentBuilder : public render::TovikWidgetBuilder {
 public:
  TovikAppContentBuilder() : TovikWidgetBuilder("AppContent") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

// The builders of the app elements, in registration order.
std::vector<render::TovikElementBuilderPtr> tovikAppBuilders();

// Adds the app builders to the process-wide register.
void registerTovikAppBuilders();

}  // namespace tovik::app
