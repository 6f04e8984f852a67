#pragma once

#include <map>
#include <optional>
#include <string>

#include "quillon/views/inherited_view.h"

namespace tovik::render {

// Tells the views below it the current route path, its query and whether the route is shown full
// screen.
class RoutePathScope : public quillon::InheritedView {
 public:
  RoutePathScope(std::string path, std::optional<bool> fullscreen, quillon::ViewRef child,
                 std::map<std::string, std::string> query = {})
      : InheritedView(std::move(child)),
        path_(std::move(path)),
        fullscreen_(fullscreen),
        query_(std::move(query)) {}
  const std::string& path() const { return path_; }
  const std::map<std::string, std::string>& query() const { return query_; }
  const std::optional<bool>& fullscreen() const { return fullscreen_; }
  bool updateShouldNotify(const InheritedView& oldView) const override;

  // The path of the nearest enclosing scope, or none; the caller becomes a dependant.
  static std::optional<std::string> of(quillon::BuildContext& context);
  // False without an enclosing scope or when its flag is none; the caller becomes a dependant.
  static bool fullscreenOf(quillon::BuildContext& context);
  // The query parameters of the nearest enclosing scope, empty without one; the caller becomes a
  // dependant.
  static std::map<std::string, std::string> queryOf(quillon::BuildContext& context);

 private:
  std::string path_;
  std::optional<bool> fullscreen_;
  std::map<std::string, std::string> query_;
};

}  // namespace tovik::render
