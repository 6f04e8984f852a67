#pragma once

#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// "LayersData": publishes the element tree the edit canvas shows (the nearest edit selection's
// nodes) as flat rows with their depth, selection and select and open actions.
class LayersDataBuilder : public render::TovikMultiWidgetBuilder,
                          public render::TovikNonVisualMixin,
                          public render::TovikVariantContainerMixin {
 public:
  LayersDataBuilder() : TovikMultiWidgetBuilder("LayersData") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"nodes", "count", "selectedId", "selectedIndex"};
};

}  // namespace tovik::editor
