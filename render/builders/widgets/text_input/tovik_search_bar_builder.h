#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The material-style search bar; it keeps its own text. A look attribute given here holds in
// every interaction state.
class TovikSearchBarBuilder : public TovikWidgetBuilder {
 public:
  TovikSearchBarBuilder() : TovikWidgetBuilder("SearchBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
