#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Text`: one text in one style; a stroke width in the style object draws an outline over the
// filled letters. The built child is ignored.
class TovikTextBuilder : public TovikWidgetBuilder {
 public:
  TovikTextBuilder() : TovikWidgetBuilder("Text") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
