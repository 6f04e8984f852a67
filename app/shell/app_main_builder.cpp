#include "app/shell/app_main_builder.h"

#include <algorithm>

#include "app/shell/app_content_scope.h"
#include "app/shell/app_navigator_observer.h"
#include "app/host/tovik_app_host.h"
#include "app/shell/route_data_scope.h"
#include "app/shell/tovik_navigate_function.h"
#include "app/views/content_generation_scope.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/values/tovik_value.h"
#include "quillon/cupertino/cupertino_page_scaffold.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/routing/router_app.h"
#include "quillon/routing/url_router.h"
#include "quillon/material/scaffold.h"
#include "quillon/theme/material.h"
#include "quillon/views/element.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/components/navigator/tovik_link_launcher.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/register/tovik_register.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/hosts/tovik_view_factory.h"
#include "render/runtime/scopes/route_path_scope.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "render/scaling/app_capture.h"

namespace tovik::app {
namespace {

bool isFullscreen(const std::vector<AppRoutePtr>& flat, const std::string& viewPath) {
  return std::any_of(flat.begin(), flat.end(),
                     [&](const AppRoutePtr& route) { return route->path == viewPath && route->fullscreen; });
}

bool hasPattern(const std::vector<AppRoutePtr>& flat, const std::string& pattern) {
  return std::any_of(flat.begin(), flat.end(), [&](const AppRoutePtr& route) { return route->path == pattern; });
}

}  // namespace

quillon::ViewRef appRouteErrorView(const quillon::UrlRouterState& state, AppStyle style) {
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  auto column = quillon::makeView<quillon::Column>(quillon::ViewList{
      quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0),
      quillon::makeView<quillon::Text>(kRouteNotFound),
      quillon::makeView<quillon::SizedBox>(std::nullopt, 4.0),
      quillon::makeView<quillon::Text>(state.location),
  }, config);
  quillon::ViewRef body =
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(24), column));
  if (style == AppStyle::cupertino) return quillon::makeView<quillon::CupertinoPageScaffold>(std::move(body));
  auto scaffold = std::make_shared<quillon::Scaffold>();
  scaffold->body = std::move(body);
  return scaffold;
}

namespace {

class AppMainBuilderState : public quillon::StateOf<AppMainBuilder> {
 public:
  void initState() override {
    if (!view().initialRoute()) return;
    configNotifier_ = std::make_shared<quillon::UrlRoutingConfigNotifier>(buildRoutingConfig(view().routes));
    router_ = std::make_shared<quillon::UrlRouter>(
        configNotifier_, view().initialRoute()->path,
        std::vector<std::shared_ptr<quillon::NavigatorObserver>>{std::make_shared<AppNavigatorObserver>()},
        [style = view().cupertino ? AppStyle::cupertino : AppStyle::material](
            quillon::BuildContext&, const quillon::UrlRouterState& state) { return appRouteErrorView(state, style); });
    AppShellSlots& shell = tovikAppHost().shell;
    shell.activeRouter = router_;
    shell.initialRoutePath = view().initialRoute()->path;
    shell.stackedOver = AppRoute::parentsOf(view().routes);
    std::weak_ptr<quillon::UrlRouter> weak = router_;
    render::tovikRenderHost().navigation.routeHook = [weak](const std::string& path,
                                                            const language::TovikValue& extra) {
      if (auto router = weak.lock()) TovikNavigateFunction::navigateTo(*router, path, extra);
    };
    render::tovikRenderHost().navigation.externalLinkHook = [](const std::string& link) {
      // Only http, https and mailto links reach the launcher; its failure is ignored.
      if (render::TovikNavigatorController::isLaunchableLink(link))
        (void)render::TovikLinkLauncher::open(link);
    };
    shellMacro_ = view().shellMacro;
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const AppMainBuilder&>(oldView);
    if (router_ && !sameRoutes(old.routes, view().routes) && view().initialRoute()) {
      const std::string pattern = router_->state().fullPath;
      configNotifier_->setValue(buildRoutingConfig(view().routes));
      tovikAppHost().shell.stackedOver = AppRoute::parentsOf(view().routes);
      if (!hasPattern(AppRoute::flatten(view().routes), pattern)) router_->go(view().initialRoute()->path);
    }
    if (old.shellMacro != view().shellMacro) shellMacro_ = view().shellMacro;
  }

  void dispose() override {
    generationListener_ = {};
    AppShellSlots& shell = tovikAppHost().shell;
    if (router_ && shell.activeRouter == router_) {
      render::tovikRenderHost().navigation.routeHook = nullptr;
      render::tovikRenderHost().navigation.externalLinkHook = nullptr;
      shell.activeRouter = nullptr;
      shell.initialRoutePath.reset();
    }
    shellMacro_ = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // Only the outermost app shell is an application.
    if (context.findAncestorViewOfExactType<AppMainBuilder>() || !router_) return render::tovikEmptyBox();
    auto app = std::make_shared<quillon::RouterApp>(
        router_, view().cupertino ? quillon::RouterAppStyle::cupertino : quillon::RouterAppStyle::material);
    app->title = view().title;
    if (!view().cupertino && isCurrentGeneration(context)) app->contentBoundaryKey = render::appCaptureBoundaryKey();
    return app;
  }

 private:
  // An outgoing generation that still fades out gives the capture boundary's key up; two holders
  // would take it from each other for ever.
  bool isCurrentGeneration(quillon::BuildContext& context) {
    const ContentGenerationScope* scope = ContentGenerationScope::of(context);
    if (!scope) return true;
    if (followed_ != scope->current) {
      followed_ = scope->current;
      generationListener_ = followed_ ? followed_->addListener([this] { setState(); }) : quillon::ListenerHandle();
    }
    return scope->isCurrent();
  }

  quillon::UrlRoutingConfig buildRoutingConfig(const std::vector<AppRoutePtr>& routes) {
    quillon::UrlRoutingConfig config;
    for (const AppRoutePtr& route : AppRoute::flatten(routes)) {
      const std::string viewPath = AppRoute::viewPathOf(route->path);
      config.routes.push_back(
          {route->path, [viewPath](quillon::BuildContext&, const quillon::UrlRouterState& state) {
             quillon::ViewRef page =
                 render::tovikRenderHost().services.defaultViewFactory
                     ? render::tovikRenderHost().services.defaultViewFactory->buildView(viewPath)
                     : render::tovikEmptyBox();
             return quillon::makeView<RouteDataScope>(state.pathParameters, state.extra,
                                                      state.queryParameters, page);
           }});
    }
    config.shellBuilder = [this](quillon::BuildContext& context, const quillon::UrlRouterState& state,
                                 quillon::ViewRef navigationShell) { return shell(context, state, navigationShell); };
    config.redirectLimit = 5;
    return config;
  }

  quillon::ViewRef shell(quillon::BuildContext&, const quillon::UrlRouterState& state, quillon::ViewRef navigationShell) {
    const std::string viewPath = AppRoute::viewPathOf(state.fullPath);
    quillon::ViewRef content = navigationShell;
    if (shellMacro_) {
      const bool fullscreen = isFullscreen(AppRoute::flatten(view().routes), viewPath);
      content = quillon::makeView<AppContentScope>(
          navigationShell, quillon::makeView<render::RoutePathScope>(
                               viewPath, fullscreen,
                               quillon::makeView<render::TovikMacrosBuilder>(
                                   shellMacro_, render::TovikMacrosArguments{}, "AppContent"),
                               state.queryParameters));
    }
    std::weak_ptr<quillon::UrlRouter> weak = router_;
    content = quillon::makeView<render::TovikActions>(
        [weak](const std::string& action) {
          static const std::string kNavigate = "navigate:";
          if (action.compare(0, kNavigate.size(), kNavigate) != 0) return false;
          if (auto router = weak.lock()) TovikNavigateFunction::navigateTo(*router, action.substr(kNavigate.size()));
          return true;
        },
        content);
    if (!view().cupertino) content = quillon::makeView<quillon::Material>(content);
    return content;
  }

  std::shared_ptr<quillon::UrlRoutingConfigNotifier> configNotifier_;
  std::shared_ptr<quillon::UrlRouter> router_;
  std::shared_ptr<language::TovikMacrosElement> shellMacro_;
  std::shared_ptr<quillon::ValueNotifier<int>> followed_;
  quillon::ListenerHandle generationListener_;
};

}  // namespace

std::unique_ptr<quillon::State> AppMainBuilder::createState() const { return std::make_unique<AppMainBuilderState>(); }

}  // namespace tovik::app
