#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Icon`: one glyph of an icon font, drawn as the font's ligature text for the icon's name.
class TovikIconBuilder : public TovikWidgetBuilder {
 public:
  TovikIconBuilder() : TovikWidgetBuilder("Icon") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

}  // namespace tovik::render
