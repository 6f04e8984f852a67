/*
 * Lets a document place a view that the surrounding host supplies: the builder reads a slot name
 * from the parameters, and the view it returns looks that name up in the nearest HostSlotScope
 * when it is built.
 */
#include "editor/core/chrome/host_slot.h"

#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {

quillon::ViewRef HostSlotBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  std::string name = params->get<std::optional<std::string>>(0).value_or("");
  if (name.empty()) name = params->get<std::optional<std::string>>("name").value_or("");
  return quillon::makeView<quillon::Builder>(
      [name](quillon::BuildContext& context) -> quillon::ViewRef {
        // Depending on the scope here, inside the Builder, rebuilds the slot when the scope is
        // replaced, since updateShouldNotify returns true.
        const HostSlotScope* scope = context.dependOnInheritedViewOfExactType<HostSlotScope>();
        // Without a scope `found` is a blank iterator, so `!scope` must be tested before it is
        // compared.
        const auto found = scope ? scope->slots.find(name) : HostSlotViews::const_iterator();
        if (!scope || found == scope->slots.end() || !found->second) return quillon::SizedBox::shrink();
        return found->second(context);
      },
      params->getWidgetKey());
}

const render::TovikParamTable* HostSlotBuilder::paramTable() const {
  static const render::TovikParamTable table{
      "A native view the host offers under a slot name.",
      {render::tovikParamSpec("name", "String?", std::nullopt,
                              "The slot's name (also the first positional value)."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
