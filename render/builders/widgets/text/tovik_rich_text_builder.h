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

  // The element name documents give a run, and what a run is read with: its text and style.
  static constexpr const char* kRunElementName = "Span";
  static const TovikParamTable* runParamTable();
};

}  // namespace tovik::render
