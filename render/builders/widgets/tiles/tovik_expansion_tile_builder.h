#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// A list tile that opens and closes its other children; the tile keeps its own open state.
class TovikExpansionTileBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikExpansionTileBuilder() : TovikMultiWidgetBuilder("ExpansionTile") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
