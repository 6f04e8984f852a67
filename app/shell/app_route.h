#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/pipeline/builders/tovik_child_description.h"

namespace tovik::app {

class AppRoute;
using AppRoutePtr = std::shared_ptr<const AppRoute>;

// One route of an app shell: a path pattern (":" segments are parameters) and its sub-routes.
class AppRoute : public render::TovikChildSpec, public std::enable_shared_from_this<AppRoute> {
 public:
  AppRoute(std::string path, bool fullscreen, std::vector<render::TovikChildSpecPtr> children)
      : path(std::move(path)), fullscreen(fullscreen), children(std::move(children)) {}
  std::string path;
  bool fullscreen = false;
  std::vector<render::TovikChildSpecPtr> children;

  std::string typeName() const override { return "AppRoute"; }
  std::vector<AppRoutePtr> subRoutes() const;
  // Depth first, parents before their children.
  std::vector<AppRoutePtr> selfAndDescendants() const;
  static std::vector<AppRoutePtr> flatten(const std::vector<AppRoutePtr>& routes);
  // Child path → parent path for every sub-route; a path met twice keeps its last parent.
  static std::vector<std::pair<std::string, std::string>> parentsOf(const std::vector<AppRoutePtr>& routes);
  // "/users/:id/edit" → "/users/edit": the pattern without its parameters.
  static std::string viewPathOf(const std::string& pattern);

  // Children do not count.
  bool operator==(const AppRoute& other) const { return path == other.path && fullscreen == other.fullscreen; }
  std::size_t hash() const;
};

bool sameRoutes(const std::vector<AppRoutePtr>& a, const std::vector<AppRoutePtr>& b);

}  // namespace tovik::app
