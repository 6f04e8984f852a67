#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/nav_destinations.h"
#include "render/runtime/scopes/route_path_scope.h"

namespace tovik::product_ui {

ProductDataDefinition navDataDefinition(AiShellController& controller) {
  ProductDataDefinition definition;
  definition.name = "NavData";
  definition.summary = "Publishes the product window's navigation destinations.";
  definition.outputs = {"items", "count"};
  definition.texts = {"route"};
  definition.sources = [&controller] { return std::vector<quillon::Listenable*>{&controller}; };
  definition.values = [&controller](const ProductDataInputs& inputs) {
    // Without a "route" the destinations follow the route the element is shown on.
    std::string route = inputs.text("route");
    if (route.empty() && inputs.context) route = render::RoutePathScope::of(*inputs.context).value_or("");
    auto items = std::make_shared<language::TovikList>();
    for (const NavDestination& destination : navDestinationsFor(controller)) {
      items->items.push_back(productRow({{"route", destination.route},
                                         {"icon", destination.icon},
                                         {"label", destination.label},
                                         {"active", navRouteActive(route, destination.route)},
                                         {"badge", static_cast<std::int64_t>(destination.badge)},
                                         {"action", "navigate:" + destination.route}}));
    }
    const auto count = static_cast<std::int64_t>(items->items.size());
    return std::vector<language::TovikValue>{language::TovikValue(items), language::TovikValue(count)};
  };
  return definition;
}

}  // namespace tovik::product_ui
