#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/view.h"

namespace quillon {

class Element;
using BuildContext = Element;

// What a page, the shell or the error view is built for.
struct UrlRouterState {
  // The location as asked for (path and query).
  std::string location;
  std::string path;
  // The pattern of the route that matched; empty when none did.
  std::string fullPath;
  std::map<std::string, std::string> pathParameters;
  std::map<std::string, std::string> queryParameters;
  std::any extra;
  // Why no route matched, when none did.
  std::optional<std::string> error;
};

// A route whose pattern's segments that begin with ":" are parameters ("/users/:id").
struct UrlRoute {
  std::string path;
  std::function<ViewRef(BuildContext&, const UrlRouterState&)> builder;
};

// The routes of one stateful shell with a single branch: the branch's navigator holds the pages,
// and the shell's view is built around it.
struct UrlRoutingConfig {
  std::vector<UrlRoute> routes;
  std::function<ViewRef(BuildContext&, const UrlRouterState&, ViewRef navigationShell)> shellBuilder;
  int redirectLimit = 5;
};

// An observable routing configuration; replacing it tells the routers that follow it.
class UrlRoutingConfigNotifier : public ChangeNotifier {
 public:
  explicit UrlRoutingConfigNotifier(UrlRoutingConfig config) : config_(std::move(config)) {}
  const UrlRoutingConfig& value() const { return config_; }
  void setValue(UrlRoutingConfig config) {
    config_ = std::move(config);
    notifyListeners();
  }

 private:
  UrlRoutingConfig config_;
};

// The parameters when `path` matches `pattern` segment by segment; else none.
std::optional<std::map<std::string, std::string>> matchUrlPattern(const std::string& pattern, const std::string& path);
// The query parameters of a location ("a=1&b" gives a → 1, b → "").
std::map<std::string, std::string> parseUrlQuery(const std::string& query);

}  // namespace quillon
