#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Markdown`: a markdown text shown as a column of blocks (the built child is ignored).
class TovikMarkdownBuilder : public TovikWidgetBuilder {
 public:
  TovikMarkdownBuilder() : TovikWidgetBuilder("Markdown") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
