#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// A material-style stepper: each child with id "step" is one step, its content the element itself.
class TovikStepperBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikStepperBuilder() : TovikMultiWidgetBuilder("Stepper") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
