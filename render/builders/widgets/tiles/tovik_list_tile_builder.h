#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// A material-style list row from the "title", "subtitle", "leading" and "trailing" slots, made
// inside a builder view so that its tap and long-press actions start from the tile's place.
class TovikListTileBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikListTileBuilder() : TovikMultiWidgetBuilder("ListTile") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
