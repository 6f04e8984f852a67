/*
 * Carries route state down the view tree: the static lookups go through the build context, and the
 * comparison decides whether their callers build again.
 */
#include "render/runtime/scopes/route_path_scope.h"

namespace tovik::render {

// A change in one field notifies all dependants, even a view that read only the path.
bool RoutePathScope::updateShouldNotify(const InheritedView& oldView) const {
  const auto& old = static_cast<const RoutePathScope&>(oldView);
  return old.path_ != path_ || old.fullscreen_ != fullscreen_ || old.query_ != query_;
}

std::optional<std::string> RoutePathScope::of(quillon::BuildContext& context) {
  const RoutePathScope* scope = context.dependOnInheritedViewOfExactType<RoutePathScope>();
  if (!scope) return std::nullopt;
  return scope->path_;
}

bool RoutePathScope::fullscreenOf(quillon::BuildContext& context) {
  const RoutePathScope* scope = context.dependOnInheritedViewOfExactType<RoutePathScope>();
  // An unset flag reads as false here, yet going from unset to false still notifies, because
  // updateShouldNotify compares the optionals themselves.
  return scope && scope->fullscreen_.value_or(false);
}

std::map<std::string, std::string> RoutePathScope::queryOf(quillon::BuildContext& context) {
  const RoutePathScope* scope = context.dependOnInheritedViewOfExactType<RoutePathScope>();
  return scope ? scope->query_ : std::map<std::string, std::string>{};
}

}  // namespace tovik::render
