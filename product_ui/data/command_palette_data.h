#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

// "CommandPaletteData": searches the palette above it with the document's "query" after each
// frame the query changed in, and publishes the matching rows ("group", "title", "icon",
// "selected", "selectAction"), their count and the selection.
class CommandPaletteDataBuilder : public render::TovikMultiWidgetBuilder,
                                  public render::TovikNonVisualMixin,
                                  public render::TovikVariantContainerMixin {
 public:
  CommandPaletteDataBuilder() : TovikMultiWidgetBuilder("CommandPaletteData") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::product_ui
