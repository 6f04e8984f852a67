/*
 * Walks the tree of routes and derives flat forms of it: a depth-first list, a table from child to
 * parent, and a path without parameters. Children are held as general child specs, so the walks go
 * through subRoutes, which keeps just those that are routes. Comparison looks at path and
 * fullscreen alone, so sameRoutes sees a changed sub-route only when both lists were flattened
 * first.
 */
#include "app/shell/app_route.h"

#include <functional>

namespace tovik::app {

std::vector<AppRoutePtr> AppRoute::subRoutes() const {
  std::vector<AppRoutePtr> routes;
  for (const render::TovikChildSpecPtr& child : children) {
    if (auto route = std::dynamic_pointer_cast<const AppRoute>(child)) routes.push_back(route);
  }
  return routes;
}

std::vector<AppRoutePtr> AppRoute::selfAndDescendants() const {
  // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns this route, so a
  // route must not live on the stack here.
  std::vector<AppRoutePtr> all{shared_from_this()};
  for (const AppRoutePtr& sub : subRoutes()) {
    for (AppRoutePtr& each : sub->selfAndDescendants()) all.push_back(std::move(each));
  }
  return all;
}

std::vector<AppRoutePtr> AppRoute::flatten(const std::vector<AppRoutePtr>& routes) {
  std::vector<AppRoutePtr> all;
  for (const AppRoutePtr& route : routes) {
    for (AppRoutePtr& each : route->selfAndDescendants()) all.push_back(std::move(each));
  }
  return all;
}

std::vector<std::pair<std::string, std::string>> AppRoute::parentsOf(const std::vector<AppRoutePtr>& routes) {
  std::vector<std::pair<std::string, std::string>> parents;
  std::function<void(const AppRoute&)> walk = [&](const AppRoute& parent) {
    for (const AppRoutePtr& sub : parent.subRoutes()) {
      bool replaced = false;
      // A path met again keeps its place in the list and takes the new parent: /x under /a and
      // later under /b leaves one entry, /x with /b.
      for (auto& [child, of] : parents) {
        if (child == sub->path) {
          of = parent.path;
          replaced = true;
        }
      }
      if (!replaced) parents.emplace_back(sub->path, parent.path);
      walk(*sub);
    }
  };
  for (const AppRoutePtr& route : routes) walk(*route);
  return parents;
}

std::string AppRoute::viewPathOf(const std::string& pattern) {
  std::string joined;
  std::size_t start = 0;
  // With no slash left, slash becomes size() and start ends one past it, which stops the loop
  // after the last segment.
  while (start <= pattern.size()) {
    const std::size_t slash = std::min(pattern.find('/', start), pattern.size());
    const std::string segment = pattern.substr(start, slash - start);
    if (!segment.empty() && segment.front() != ':') joined += (joined.empty() ? "" : "/") + segment;
    start = slash + 1;
  }
  return "/" + joined;
}

std::size_t AppRoute::hash() const { return std::hash<std::string>{}(path) * 31 + std::hash<bool>{}(fullscreen); }

bool sameRoutes(const std::vector<AppRoutePtr>& a, const std::vector<AppRoutePtr>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(*a[i] == *b[i])) return false;
  }
  return true;
}

}  // namespace tovik::app
