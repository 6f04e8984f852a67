/*
 * Wraps the current screen in the product shell, leaving the route lookup to a nested builder, and
 * describes the element in a parameter table.
 */
#include "product_ui/screens/ai_app_shell_builder.h"

#include "product_ui/shell/ai_app_shell.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/runtime/scopes/route_path_scope.h"

namespace tovik::product_ui {

quillon::ViewRef AiAppShellBuilder::build(const render::TovikParamsPtr&,
                                          const quillon::ViewRef& child) const {
  std::shared_ptr<const ProductShellServices> services = services_;
  // The lookup needs a build context, which only the nested builder receives. The captures are
  // copies because the closure may run after this call has returned.
  return quillon::makeView<quillon::Builder>([services, child](quillon::BuildContext& context) {
    const std::string location = render::RoutePathScope::of(context).value_or("/home");
    return quillon::makeView<AiAppShell>(services, location, render::RoutePathScope::fullscreenOf(context),
                                         child);
  });
}

const render::TovikParamTable* AiAppShellBuilder::paramTable() const {
  // Made on the first call and shared by all instances, so the returned pointer stays valid.
  static const render::TovikParamTable table{
      "The product window's shell (sidebar and top bar) around the current screen.",
      {},
      {{std::nullopt, false}},
      true};
  return &table;
}

}  // namespace tovik::product_ui
