#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The `Actions` element: binds action texts (its attribute names) to markup callbacks.
class TovikActionsBuilder : public TovikWidgetBuilder {
 public:
  TovikActionsBuilder() : TovikWidgetBuilder("Actions") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
