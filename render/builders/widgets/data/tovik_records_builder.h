#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikRecordsController;

// `Records`: one collection of the records controller published into document variables.
class TovikRecordsBuilder : public TovikMultiWidgetBuilder, public TovikNonVisualMixin, public TovikVariantContainerMixin {
 public:
  explicit TovikRecordsBuilder(std::shared_ptr<TovikRecordsController> controller)
      : TovikMultiWidgetBuilder("Records"), controller_(std::move(controller)) {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<TovikRecordsController> controller_;
};

}  // namespace tovik::render
