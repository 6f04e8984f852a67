#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The iOS-style text field. With a reactive variable or an expression in `value` it is bound two
// ways like the material text field; otherwise it keeps its own text and starts empty.
class TovikCupertinoTextFieldBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoTextFieldBuilder() : TovikWidgetBuilder("CupertinoTextField") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
