#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/app_route.h"
#include "quillon/routing/url_route.h"
#include "quillon/views/stateful_view.h"

namespace tovik::language {
class TovikMacrosElement;
}

namespace tovik::app {

// An application declared in markup: its routes (each shows one document of the project), an
// optional shell macro around the current route, and the router that moves between them.
class AppMainBuilder : public quillon::StatefulView {
 public:
  AppMainBuilder(std::string title, std::vector<AppRoutePtr> routes,
                 std::shared_ptr<language::TovikMacrosElement> shellMacro, bool cupertino, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        title(std::move(title)),
        routes(std::move(routes)),
        shellMacro(std::move(shellMacro)),
        cupertino(cupertino) {}
  std::string title;
  std::vector<AppRoutePtr> routes;
  std::shared_ptr<language::TovikMacrosElement> shellMacro;
  bool cupertino = false;

  AppRoutePtr initialRoute() const { return routes.empty() ? nullptr : routes.front(); }
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AppMainBuilder"; }
};

inline constexpr const char* kRouteNotFound = "Route not found";

enum class AppStyle { material, cupertino };

// The page of a location no route matches, on the scaffold of the app's style.
quillon::ViewRef appRouteErrorView(const quillon::UrlRouterState& state, AppStyle style);

}  // namespace tovik::app
