/*
 * Sorts the variables subscribed on a RouteData element into four named slots and a remaining list
 * of route parameters, then hands both to TovikRouteDataWidget, which fills them. Names that the
 * parameters report as reactive are left out before the sorting, so neither a slot nor a binding
 * is made for them.
 */
#include "app/shell/tovik_route_data_builder.h"

#include <algorithm>

#include "app/shell/tovik_route_data_widget.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::app {
namespace {

// Moves the variable out and erases its entry, so a slot name is not also treated as a path
// parameter. Returns null when the name was not subscribed, which the widget accepts as an unused
// slot.
std::shared_ptr<language::TovikSubscribeVariable> takeSlot(std::vector<TovikRouteDataBinding>& bindings,
                                                           const std::string& name) {
  auto found = std::find_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b.first == name; });
  if (found == bindings.end()) return nullptr;
  auto variable = std::move(found->second);
  bindings.erase(found);
  return variable;
}

}  // namespace

quillon::ViewRef TovikRouteDataBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const std::vector<std::string>& initialisedOnMount = params->reactiveNames();
  std::vector<TovikRouteDataBinding> bindings;
  for (auto& [name, variable] : params->getSubscriptions()) {
    if (std::find(initialisedOnMount.begin(), initialisedOnMount.end(), name) != initialisedOnMount.end()) continue;
    bindings.emplace_back(name, std::move(variable));
  }
  // The slots must be taken before bindings is moved into the view. With @id and @path subscribed,
  // path fills its slot and bindings keeps id alone.
  auto extra = takeSlot(bindings, "extra");
  auto path = takeSlot(bindings, "path");
  auto fullscreen = takeSlot(bindings, "fullscreen");
  auto query = takeSlot(bindings, "query");
  return quillon::makeView<TovikRouteDataWidget>(std::move(bindings), std::move(extra), std::move(path),
                                                 std::move(fullscreen), std::move(query), child,
                                                 params->getWidgetKey());
}

const render::TovikParamTable* TovikRouteDataBuilder::paramTable() const {
  // Built on the first call and kept until the process ends, so the pointer stays valid.
  static const render::TovikParamTable table{
      "Binds its subscribed variables (@path, @query, @fullscreen, @extra and the route's parameters) to "
      "what the "
      "current route matched.",
      {},
      {{std::nullopt, false}},
      true};
  return &table;
}

}  // namespace tovik::app
