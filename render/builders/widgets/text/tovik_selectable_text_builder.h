#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `SelectableText`: one text the user can select; a selection changes nothing in the document.
class TovikSelectableTextBuilder : public TovikWidgetBuilder {
 public:
  TovikSelectableTextBuilder() : TovikWidgetBuilder("SelectableText") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
