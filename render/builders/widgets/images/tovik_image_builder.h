#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Image`: a project, network or inline picture, raster or SVG by its extension; a placeholder box of the
// element's size wherever the picture cannot be shown.
class TovikImageBuilder : public TovikWidgetBuilder {
 public:
  TovikImageBuilder() : TovikWidgetBuilder("Image") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

}  // namespace tovik::render
