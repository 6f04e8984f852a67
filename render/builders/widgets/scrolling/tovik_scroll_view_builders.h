#pragma once

// Pages, a scroll view of slivers and a scrolling single child.

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikPageViewBuilder : public TovikMultiWidgetBuilder, public TovikViewportMixin {
 public:
  TovikPageViewBuilder() : TovikMultiWidgetBuilder("PageView") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCustomScrollViewBuilder : public TovikMultiWidgetBuilder, public TovikViewportMixin {
 public:
  TovikCustomScrollViewBuilder() : TovikMultiWidgetBuilder("CustomScrollView") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// A long Column child is built as it comes into view (see tovik_lazy_scroll_column.h).
class TovikSingleChildScrollViewBuilder : public TovikWidgetBuilder,
                                          public TovikViewportMixin,
                                          public TovikBuildsChildElementMixin {
 public:
  TovikSingleChildScrollViewBuilder() : TovikWidgetBuilder("SingleChildScrollView") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  quillon::ViewRef buildFromChildElement(const TovikParamsPtr& params, const language::TovikElementPtr& child,
                                         TovikRegister& tovikRegister) const override;
  const TovikParamTable* paramTable() const override;
};

// The views of slivers built from the elements: one that builds nothing is left out, one that
// builds a box is adapted.
quillon::ViewList tovikBuildSlivers(const std::vector<language::TovikElementPtr>& children);

}  // namespace tovik::render
