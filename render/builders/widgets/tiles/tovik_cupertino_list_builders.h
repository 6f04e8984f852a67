#pragma once

// The iOS-style list rows and sections.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// Builds no view at all without a "title" child.
class TovikCupertinoListTileBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoListTileBuilder() : TovikMultiWidgetBuilder("CupertinoListTile") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// Children other than "header" and "footer" are the rows, in order.
class TovikCupertinoListSectionBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoListSectionBuilder() : TovikMultiWidgetBuilder("CupertinoListSection") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
