#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `MediaQuery`: overrides the text scale, the padding and the bold-text flag for its subtree.
class TovikMediaQueryBuilder : public TovikWidgetBuilder {
 public:
  TovikMediaQueryBuilder() : TovikWidgetBuilder("MediaQuery") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
