#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Macros` and `Chain`: the element stands for its one child, whose view passes through unchanged.
class TovikProxyBuilder : public TovikWidgetBuilder {
 public:
  using TovikWidgetBuilder::TovikWidgetBuilder;
  // Without a child the element takes no space.
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
