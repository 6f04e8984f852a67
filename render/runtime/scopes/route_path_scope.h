#pragma once

#include <optional>
#include <string>

#include "quillon/views/inherited_view.h"

namespace tovik::render {

// Tells the views below it the current route path and whether the route is shown full screen.
class RoutePathScope : public quillon::InheritedView {
 public:
  RoutePathScope(std::string path, std::optional<bool> fullscreen, quillon::ViewRef child)
      : InheritedView(std::move(child)), path_(std::move(path)), fullscreen_(fullscreen) {}
  const std::string& path() const { return path_; }
  const std::optional<bool>& fullscreen() const { return fullscreen_; }
  bool updateShouldNotify(const InheritedView& oldView) const override;

  // The path of the nearest enclosing scope, or none; the caller becomes a dependant.
  static std::optional<std::string> of(quillon::BuildContext& context);
  // False without an enclosing scope or when its flag is none; the caller becomes a dependant.
  static bool fullscreenOf(quillon::BuildContext& context);

 private:
  std::string path_;
  std::optional<bool> fullscreen_;
};

}  // namespace tovik::render
