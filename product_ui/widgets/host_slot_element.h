#pragma once

#include <functional>

#include "editor/core/chrome/host_slot.h"

namespace tovik::product_ui {

// The slots the product documents may show, asked anew at each build.
using HostSlotProvider = std::function<editor::HostSlotViews(quillon::BuildContext& context)>;

// The product window's "HostSlot": the view of the slot named by the first positional value, else
// "name", built in the slot's own context; an empty box for an empty or unknown name.
class ProductHostSlotBuilder : public render::TovikWidgetBuilder {
 public:
  explicit ProductHostSlotBuilder(HostSlotProvider provider)
      : TovikWidgetBuilder("HostSlot"), provider_(std::move(provider)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  HostSlotProvider provider_;
};

}  // namespace tovik::product_ui
