#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `InkWell`: a material-style ink reaction to taps, contained in its child's shape.
class TovikInkWellBuilder : public TovikWidgetBuilder {
 public:
  TovikInkWellBuilder() : TovikWidgetBuilder("InkWell") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

// `InkResponse`: an ink reaction whose splash may spread past its child.
class TovikInkResponseBuilder : public TovikWidgetBuilder {
 public:
  TovikInkResponseBuilder() : TovikWidgetBuilder("InkResponse") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

}  // namespace tovik::render
