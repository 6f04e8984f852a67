#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Dismissible`: a child the user swipes away over its "background" slot children.
class TovikDismissibleBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikDismissibleBuilder() : TovikMultiWidgetBuilder("Dismissible") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
};

}  // namespace tovik::render
