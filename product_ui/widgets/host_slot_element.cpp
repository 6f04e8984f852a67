/*
 * Resolves a slot name to a view inside a Builder, so the provider is asked with the slot's own
 * context and each rebuild sees its current slots.
 */
#include "product_ui/widgets/host_slot_element.h"

#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {

quillon::ViewRef ProductHostSlotBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  std::string name = params->get<std::optional<std::string>>(0).value_or("");
  if (name.empty()) name = params->get<std::optional<std::string>>("name").value_or("");
  if (name.empty()) return quillon::SizedBox::shrink();
  // Copied so that the closure does not depend on this builder staying alive.
  HostSlotProvider provider = provider_;
  return quillon::makeView<quillon::Builder>(
      [provider, name](quillon::BuildContext& context) -> quillon::ViewRef {
        editor::HostSlotViews slots = provider ? provider(context) : editor::HostSlotViews{};
        const auto found = slots.find(name);
        // A slot that is listed without a view function counts as unknown; calling it would throw.
        if (found == slots.end() || !found->second) return quillon::SizedBox::shrink();
        return found->second(context);
      },
      params->getWidgetKey());
}

const render::TovikParamTable* ProductHostSlotBuilder::paramTable() const {
  return editor::HostSlotBuilder().paramTable();
}

}  // namespace tovik::product_ui
