#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillon {
class UrlRouter;
}

namespace tovik::app {

// Navigation on an app shell's router, for documents ("navigate:" actions, the navigator's
// routes) and the studio's own screens, over the routes the app host's shell published.
class TovikNavigateFunction {
 public:
  // "back" pops, else goes to the current page's parent, else to the initial route. A path of a
  // child route is pushed over the current page; any other path replaces the stack.
  static void navigateTo(quillon::UrlRouter& router, const std::string& path, std::any extra = {});
  // The child route pattern the path matches, or none.
  static std::optional<std::string> matchedPath(const std::string& path);
  static std::optional<std::string> currentPath(const quillon::UrlRouter& router);
};

}  // namespace tovik::app
