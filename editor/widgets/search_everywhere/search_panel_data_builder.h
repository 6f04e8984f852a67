#pragma once

#include <vector>

#include "language/values/tovik_value.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class SearchPanelController;

// "SearchPanelData": publishes quick open's rows into the document variables given as "rows",
// "count", "hasCommands" and "hasLine". Each row is a map of "kind", "title", "subtitle"
// and "selectAction" ("search:select:" and the row's index). Its children are the loading, error
// and ready slots; it always shows the ready one.
class SearchPanelDataBuilder : public render::TovikMultiWidgetBuilder,
                               public render::TovikNonVisualMixin,
                               public render::TovikVariantContainerMixin {
 public:
  SearchPanelDataBuilder() : TovikMultiWidgetBuilder("SearchPanelData") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;
};

// The four published values, in the order "rows", "count", "hasCommands", "hasLine", for
// the controller of the nearest scope (null without one).
std::vector<language::TovikValue> searchPanelDataValues(const SearchPanelController* controller);

}  // namespace tovik::editor
