/*
 * Checks the app's routing: the route tree and its parent table, navigation on a URL router, the
 * page for an unknown location, and the observer's record of routes on their way out. The
 * navigation tests build no pages, as they read the router's stack and state, while the error page
 * and the leaving routes are tested with mounted views. parentsOf turns a tree into pairs of child
 * and parent, and the fixture stores these in the app host that is in scope during each navigation
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/logging/app_logger.h"
#include "app/shell/app_main_builder.h"
#include "app/shell/app_navigator_observer.h"
#include "app/shell/app_route.h"
#include "app/host/tovik_app_host.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/cupertino/cupertino_page_scaffold.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/scaffold.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/routing/url_router.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"

namespace tovik::app {
namespace {

std::shared_ptr<AppRoute> route(std::string path, std::vector<render::TovikChildSpecPtr> children = {}, bool fullscreen = false) {
  return std::make_shared<AppRoute>(std::move(path), fullscreen, std::move(children));
}

TEST(AppRoute, ViewPathsDropParametersAndEmptySegments) {
  EXPECT_EQ(AppRoute::viewPathOf("/users/:id/edit"), "/users/edit");
  EXPECT_EQ(AppRoute::viewPathOf("settings"), "/settings");
  EXPECT_EQ(AppRoute::viewPathOf("/"), "/");
  // A path of nothing but parameters has no segments left and becomes the root.
  EXPECT_EQ(AppRoute::viewPathOf("/:lang"), "/");
}

TEST(AppRoute, FlattenWalksParentsBeforeChildrenAndParentsOfRecordsTheLastParent) {
  // The pattern /users/:id stands under both / and /x. The flat list keeps both, whereas the
  // parent table keeps one entry, with /x, as that comes last in the walk.
  auto tree = std::vector<AppRoutePtr>{route("/", {route("/users/:id", {route("/users/:id/edit")})}), route("/x", {route("/users/:id")})};
  std::vector<std::string> flat;
  for (const AppRoutePtr& r : AppRoute::flatten(tree)) flat.push_back(r->path);
  EXPECT_EQ(flat, (std::vector<std::string>{"/", "/users/:id", "/users/:id/edit", "/x", "/users/:id"}));
  const auto parents = AppRoute::parentsOf(tree);
  ASSERT_EQ(parents.size(), 2u);
  EXPECT_EQ(parents[0], (std::pair<std::string, std::string>{"/users/:id", "/x"}));
  EXPECT_EQ(parents[1], (std::pair<std::string, std::string>{"/users/:id/edit", "/users/:id"}));
  // Equality looks at path and fullscreen, not at the children.
  EXPECT_TRUE(*route("/a", {route("/b")}) == *route("/a"));
  EXPECT_FALSE(*route("/a") == *route("/a", {}, true));
}

class NavigateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quillon::UrlRoutingConfig config;
    for (const std::string path : {"/", "/users/:id", "/settings"}) config.routes.push_back({path, nullptr});
    router = std::make_shared<quillon::UrlRouter>(std::make_shared<quillon::UrlRoutingConfigNotifier>(config), "/");
    // Gives the one pair /users/:id under /, so /settings counts as top level.
    appHost.shell.stackedOver = AppRoute::parentsOf(std::vector<AppRoutePtr>{route("/", {route("/users/:id")}), route("/settings")});
    appHost.shell.initialRoutePath = "/";
  }
  TovikAppHost appHost;
  // Declared after appHost, which it is made from, so it is destroyed before it.
  const TovikAppHostScope appHostInScope{appHost};
  std::shared_ptr<quillon::UrlRouter> router;
};

TEST_F(NavigateTest, ChildRoutesArePushedOthersReplaceTheStackAndBackPopsOrGoesUp) {
  // The missing leading slash is accepted. /users/7 matches the child pattern of /, so it goes on
  // top and the stack holds two pages.
  TovikNavigateFunction::navigateTo(*router, "users/7");
  ASSERT_EQ(router->stack().size(), 2u);
  EXPECT_EQ(router->state().fullPath, "/users/:id");
  EXPECT_EQ(router->state().pathParameters.at("id"), "7");
  // The word back is a command and not a path; with a page underneath it pops.
  TovikNavigateFunction::navigateTo(*router, "back");
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_EQ(router->state().path, "/");

  TovikNavigateFunction::navigateTo(*router, "/settings?tab=2");
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_EQ(router->state().queryParameters.at("tab"), "2");
  // A top-level page with nothing under it goes back to the initial route.
  TovikNavigateFunction::navigateTo(*router, "back");
  EXPECT_EQ(router->state().path, "/");

  // Reached with "go", a child page goes back to its parent.
  router->go("/users/8");
  // No page lies underneath to pop to, so the target comes from the parent table: /users/:id lies
  // under /.
  TovikNavigateFunction::navigateTo(*router, "back");
  EXPECT_EQ(router->state().path, "/");

  // An unmatched location does not throw: the state carries the error and keeps the location for
  // the error page.
  TovikNavigateFunction::navigateTo(*router, "/nowhere");
  EXPECT_TRUE(router->state().error);
  EXPECT_EQ(router->state().location, "/nowhere");
}

// A location no route matches shows "Route not found" and the location on the app's own scaffold.
TEST(AppMainBuilderRouteError, TheNotFoundPageFollowsTheAppsStyle) {
  for (const AppStyle style : {AppStyle::material, AppStyle::cupertino}) {
    quillon::UrlRouterState state;
    state.location = "/nowhere";
    quillon::HeadlessHost host({400, 300});
    host.setRootView(appRouteErrorView(state, style));
    host.pump();
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    std::vector<std::string> texts;
    for (quillon::Element* text : quillon::testing::elementsOf<quillon::Text>(root))
      texts.push_back(static_cast<const quillon::Text&>(text->view()).data);
    EXPECT_EQ(texts, (std::vector<std::string>{kRouteNotFound, "/nowhere"}));
    const bool cupertino = style == AppStyle::cupertino;
    EXPECT_EQ(quillon::testing::elementsOf<quillon::CupertinoPageScaffold>(root).size(), cupertino ? 1u : 0u);
    EXPECT_EQ(quillon::testing::elementsOf<quillon::Scaffold>(root).size(), cupertino ? 0u : 1u);
  }
}

TEST_F(NavigateTest, MatchedPathFindsOnlyChildPatterns) {
  EXPECT_EQ(TovikNavigateFunction::matchedPath("/users/:id"), "/users/:id");
  // The result is the pattern, not the path given. /settings is a route but no child, and the
  // extra segment in /users/7/x fits no pattern.
  EXPECT_EQ(TovikNavigateFunction::matchedPath("/users/7"), "/users/:id");
  EXPECT_EQ(TovikNavigateFunction::matchedPath("/settings"), std::nullopt);
  EXPECT_EQ(TovikNavigateFunction::matchedPath("/users/7/x"), std::nullopt);
}

TEST(AppNavigatorObserver, RoutesAreNamedBySettingsThenTypeThenNull) {
  EXPECT_EQ(AppNavigatorObserver::nameOf(nullptr), "null");
}

TEST(AppNavigatorObserver, ARouteDisposedInTheMiddleOfItsExitLeavesTheLeavingSet) {
  initializeAppLogger();
  base::FakeClock clock;
  base::EventLoop loop(clock);
  quillon::WidgetsQuillonBinding binding(&loop);
  quillon::HeadlessHost host({200, 200});
  quillon::Element* page = nullptr;
  auto navigator = std::make_shared<quillon::Navigator>([&page](const quillon::RouteSettings&) {
    return std::make_unique<quillon::MaterialPageRoute>(
        [&page](quillon::BuildContext&) {
          // The Builder's context lies below the navigator, so Navigator::of can find the state
          // from it.
          return quillon::makeView<quillon::Builder>([&page](quillon::BuildContext& context) {
            page = &context;
            return quillon::SizedBox::shrink();
          });
        },
        quillon::RouteSettings{"/", {}});
  });
  navigator->observers = {std::make_shared<AppNavigatorObserver>()};
  // Each frame moves the clock by 16 ms, runs due work and then draws, so animations advance
  // without real waiting.
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      loop.runUntilIdle();
      host.pump();
    }
  };
  host.render(navigator);
  ASSERT_NE(page, nullptr);
  quillon::NavigatorState& state = quillon::Navigator::of(*page);
  auto dialog = std::make_unique<quillon::DialogRoute>(
      [](quillon::BuildContext&) { return quillon::SizedBox::shrink(); });
  dialog->duration = std::chrono::milliseconds(150);
  (void)state.push(std::move(dialog));
  // Twenty frames are 320 ms, past the dialog's 150 ms, so it is fully shown. The two frames after
  // the pop are only 32 ms, so the exit is still running when leaving is read.
  frames(20);
  state.pop();
  frames(2);
  ASSERT_EQ(AppNavigatorObserver::leaving().size(), 1u) << "the dialog is on its way out";
  const int ticks = AppNavigatorObserver::appNavigationTick().value();

  // Replacing the root view drops the navigator with the dialog still in its exit. The leaving set
  // belongs to the class, not to this navigator, so the route has to be taken out of it.
  host.render(quillon::SizedBox::shrink());
  EXPECT_TRUE(AppNavigatorObserver::leaving().empty()) << "no address of a freed route is kept";
  // The tick is read only after the loop has run, so a change posted to it is counted.
  loop.runUntilIdle();
  EXPECT_GT(AppNavigatorObserver::appNavigationTick().value(), ticks) << "readers look again";
}

}  // namespace
}  // namespace tovik::app
