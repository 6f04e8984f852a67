#include "app/shell/app_content_scope.h"

#include "app/shell/route_data_scope.h"
#include "language/values/tovik_value.h"
#include "quillon/views/element.h"

namespace tovik::app {

quillon::ViewRef AppContentScope::of(quillon::BuildContext& context) {
  const AppContentScope* scope = context.dependOnInheritedViewOfExactType<AppContentScope>();
  return scope ? scope->navigationShell : nullptr;
}

bool RouteDataScope::updateShouldNotify(const InheritedView& oldView) const {
  const auto& old = static_cast<const RouteDataScope&>(oldView);
  if (old.pathParameters != pathParameters || old.queryParameters != queryParameters) return true;
  // The extra object counts by identity.
  if (old.extra.type() != extra.type()) return true;
  if (const auto* now = std::any_cast<language::TovikValue>(&extra)) {
    return !(*now == std::any_cast<const language::TovikValue&>(old.extra));
  }
  return old.extra.has_value() != extra.has_value();
}

const RouteDataScope* RouteDataScope::of(quillon::BuildContext& context) {
  return context.dependOnInheritedViewOfExactType<RouteDataScope>();
}

}  // namespace tovik::app
