#pragma once

#include <functional>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class DesignSystemController;

// "DesignSystemData": publishes the open project's theme tokens as an editable table grouped by
// the first part of their path, in the mode asked for, with the modes, the brand kits and the
// design-system error; shows its loading child until the first read, then its ready child.
class DesignSystemDataBuilder : public render::TovikMultiWidgetBuilder,
                                public render::TovikNonVisualMixin,
                                public render::TovikVariantContainerMixin {
 public:
  // The controller is asked for when an element starts, never at registration.
  explicit DesignSystemDataBuilder(std::function<DesignSystemController*()> controller)
      : TovikMultiWidgetBuilder("DesignSystemData"), controller_(std::move(controller)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"tokens", "count", "mode",     "modes", "canEdit",
                                             "error",  "kit",   "kitStale", "kits"};

 private:
  std::function<DesignSystemController*()> controller_;
};

}  // namespace tovik::editor
