/*
 * Decides how a path requested by a document or a screen changes the router's stack, using the
 * child-to-parent table in the app host's shell slots. The table is read afresh on every call, so
 * the result follows the shell that published last. A path that matches a child pattern is pushed
 * over the current page, and any other goes through go.
 */
#include "app/shell/tovik_navigate_function.h"

#include "app/host/tovik_app_host.h"
#include "quillon/routing/url_router.h"

namespace tovik::app {
namespace {

std::vector<std::string> segmentsOf(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    // Empty segments are kept, so "/users/7" gives "", "users" and "7", and "/users/7/" has one
    // segment more and does not match the same pattern.
    segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

const std::string* parentOf(const std::string& pattern) {
  for (const auto& [child, parent] : tovikAppHost().shell.stackedOver) {
    // Compares with the pattern text itself, so a concrete path such as /users/7 must go through
    // matchedPath first. The result points into the host's table and is valid only while that
    // table is unchanged.
    if (child == pattern) return &parent;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> TovikNavigateFunction::matchedPath(const std::string& path) {
  // An exact entry wins over a parameter whatever the order: /users/new is found before /users/:id
  // can claim it. Among the patterns tried below, the first match wins.
  if (parentOf(path)) return path;
  const std::vector<std::string> have = segmentsOf(path);
  for (const auto& [pattern, parent] : tovikAppHost().shell.stackedOver) {
    const std::vector<std::string> want = segmentsOf(pattern);
    if (want.size() != have.size()) continue;
    bool matches = true;
    for (std::size_t i = 0; i < want.size() && matches; ++i) {
      matches = (!want[i].empty() && want[i].front() == ':') || want[i] == have[i];
    }
    if (matches) return pattern;
  }
  return std::nullopt;
}

std::optional<std::string> TovikNavigateFunction::currentPath(const quillon::UrlRouter& router) {
  return matchedPath(router.state().path);
}

void TovikNavigateFunction::navigateTo(quillon::UrlRouter& router, const std::string& path, std::any extra) {
  if (path == "back") {
    if (router.canPop()) {
      router.pop();
      return;
    }
    // Nothing lies beneath the page, so its parent is looked up by pattern: /users/7 is found as
    // /users/:id, and the router goes to the parent listed for that.
    if (const std::optional<std::string> current = currentPath(router)) {
      if (const std::string* parent = parentOf(*current)) {
        router.go(*parent);
        return;
      }
    }
    if (const std::optional<std::string>& initial = tovikAppHost().shell.initialRoutePath) router.go(*initial);
    return;
  }
  const std::string location = !path.empty() && path.front() == '/' ? path : "/" + path;
  try {
    // The query takes no part in matching: "users?tab=1" becomes "/users?tab=1" and is matched as
    // "/users", while the router gets the whole location.
    const std::string pathPart = location.substr(0, location.find('?'));
    if (matchedPath(pathPart)) {
      router.push(location, std::move(extra));
    } else {
      router.go(location, std::move(extra));
    }
  } catch (...) {
    // A router failure leaves the screen as it is.
  }
}

}  // namespace tovik::app
