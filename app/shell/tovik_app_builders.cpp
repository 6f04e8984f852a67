/*
 * Turns the app elements of a document into the shell view, its routes and the place where the
 * current page appears. Route elements become AppRoute specs first; the main builder then collects
 * those specs and passes them with the shell macro to AppMainBuilder. The content builder works
 * later, inside the shell, and fetches the page from AppContentScope. Each builder also describes
 * its parameters in a table, whose names and defaults have to agree with what its build method
 * reads.
 */
#include "app/shell/tovik_app_builders.h"

#include "app/shell/a_pincode_field_builder.h"
#include "app/shell/app_content_scope.h"
#include "app/shell/app_main_builder.h"
#include "app/shell/app_route.h"
#include "app/shell/tovik_route_data_builder.h"
#include "language/elements/tovik_single_child_element.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"

namespace tovik::app {

quillon::ViewRef TovikAppMainBuilder::build(const render::TovikParamsPtr& params,
                                            const std::vector<language::TovikElementPtr>& children) const {
  const std::string title = params->get<std::string>("title", std::string());
  const bool cupertino = params->get<bool>("cupertino", false);
  // Null when there is no child with the id "shell" or when that child is not a macro; the view is
  // then made without a shell macro.
  std::shared_ptr<language::TovikMacrosElement> shellMacro =
      std::dynamic_pointer_cast<language::TovikMacrosElement>(render::tovikGetChildById(children, "shell"));
  std::vector<language::TovikElementPtr> routeElements;
  for (const language::TovikElementPtr& child : children) {
    // Every macro is held back here, the shell included, so that buildChildSpecs gets just the
    // elements that can stand for routes.
    if (!std::dynamic_pointer_cast<language::TovikMacrosElement>(child)) routeElements.push_back(child);
  }
  std::vector<AppRoutePtr> routes;
  for (const render::TovikChildSpecPtr& spec : render::buildChildSpecs(routeElements)) {
    // Specs of another kind are dropped without a message, and the order of the routes stays that
    // of the document.
    if (auto route = std::dynamic_pointer_cast<const AppRoute>(spec)) routes.push_back(route);
  }
  return quillon::makeView<AppMainBuilder>(title, std::move(routes), std::move(shellMacro), cupertino,
                                           params->getWidgetKey());
}

render::TovikChildSpecPtr TovikAppRouteBuilder::build(const render::TovikParamsPtr& params,
                                                      const std::vector<render::TovikChildSpecPtr>& children) const {
  // The path is read by position 0, matching the index set in the parameter table, and is empty
  // when not given. The children go in unfiltered, since AppRoute::subRoutes picks out the routes
  // when asked.
  return std::make_shared<AppRoute>(params->get<std::string>(0, std::string()), params->get<bool>("fullscreen", false),
                                    children);
}

quillon::ViewRef TovikAppContentBuilder::build(const render::TovikParamsPtr&, const quillon::ViewRef&) const {
  // The scope can only be looked up from a context below it, so the lookup waits in a Builder
  // until the view is built in its place.
  return quillon::makeView<quillon::Builder>([](quillon::BuildContext& context) {
    quillon::ViewRef shell = AppContentScope::of(context);
    return shell ? shell : render::tovikEmptyBox();
  });
}

const render::TovikParamTable* TovikAppMainBuilder::paramTable() const {
  // A function-local static is built on the first call and lives until the process ends, so
  // callers may keep the returned pointer.
  static const render::TovikParamTable table{
      "An application: its AppRoute children, each showing one document, around an optional shell macro.",
      {
          render::tovikParamSpec("title", "String?", std::nullopt, "The application's title."),
          render::tovikParamSpec("cupertino", "bool", "false", "Pages move in the iOS manner."),
          render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}, {"shell", false}},
      false};
  return &table;
}

const render::TovikParamTable* TovikAppRouteBuilder::paramTable() const {
  static const render::TovikParamTable table{
      "One route of an application: the document its path shows, and its sub-routes.",
      {
          [] {
            // The path has no name, so its index is what ties this entry to the positional read in
            // build.
            render::TovikParamSpec path = render::tovikParamSpec(
                "", "String", std::nullopt, "The path pattern; \":\" segments are parameters.");
            path.index = 0;
            return path;
          }(),
          render::tovikParamSpec("fullscreen", "bool", "false", "The page covers the shell."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

const render::TovikParamTable* TovikAppContentBuilder::paramTable() const {
  static const render::TovikParamTable table{
      "The current route's page, where the shell macro puts it.", {}, {}, false};
  return &table;
}

std::vector<render::TovikElementBuilderPtr> tovikAppBuilders() {
  // Every call makes new builder objects; the register gets its own set from
  // registerTovikAppBuilders.
  return {
      std::make_shared<TovikAppMainBuilder>(),    std::make_shared<TovikAppRouteBuilder>(),
      std::make_shared<TovikAppContentBuilder>(), std::make_shared<TovikRouteDataBuilder>(),
      std::make_shared<APincodeFieldBuilder>(),
  };
}

void registerTovikAppBuilders() {
  render::TovikRegister::defaultRegister().addAllBuilders(tovikAppBuilders());
}

}  // namespace tovik::app
