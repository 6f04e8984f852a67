#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/core/preview/preview_node_records.h"
#include "editor/properties/property_sheet.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::editor {

struct InspectorVarRow;

// What the inspector asks for each time it recomputes, never at registration.
struct InspectorDataProviders {
  std::function<std::shared_ptr<const analysis::BuilderRegistry>()> registry;
  std::function<InspectorThemeColors()> themeColors;
  std::function<std::vector<InspectorVarRow>()> variables;
};

// "InspectorData": the property sheet of the element selected on the edit canvas, with the
// theme's colours and the preview's variables for pickers, whether editing is possible and the
// edit error. Edits come back as "inspector:" actions; the element itself edits nothing.
class InspectorDataBuilder : public render::TovikMultiWidgetBuilder,
                             public render::TovikNonVisualMixin,
                             public render::TovikVariantContainerMixin {
 public:
  explicit InspectorDataBuilder(InspectorDataProviders providers)
      : TovikMultiWidgetBuilder("InspectorData"), providers_(std::move(providers)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"element",   "properties",   "count", "file",
                                             "line",      "canEdit",      "error", "themeColors",
                                             "variables", "variableCount"};

 private:
  InspectorDataProviders providers_;
};

}  // namespace tovik::editor
