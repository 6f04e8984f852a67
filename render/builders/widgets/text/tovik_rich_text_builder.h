#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `RichText`: a paragraph of runs, one per included child element (read, never built).
class TovikRichTextBuilder : public TovikMultiWidgetBuilder, public TovikReadsChildrenMixin {
 public:
  TovikRichTextBuilder() : TovikMultiWidgetBuilder("RichText") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
