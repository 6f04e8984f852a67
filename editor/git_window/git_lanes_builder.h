#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// "GitLanes": paints one row of the commit graph from the lane values of a commit row that
// "GitData" publishes. The document gives it its size.
class GitLanesBuilder : public render::TovikWidgetBuilder {
 public:
  GitLanesBuilder() : TovikWidgetBuilder("GitLanes") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::editor
