/*
 * Both builders are stateless: `build` is const and takes what it needs from the parameters and
 * children passed in, read against the table that `paramTable` returns. They differ in when items
 * are made, before the list or on request by index.
 */
#pragma once

// Lists: all children built at once, or built lazily from a template.

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikStaticListViewBuilder : public TovikMultiWidgetBuilder, public TovikViewportMixin {
 public:
  TovikStaticListViewBuilder() : TovikMultiWidgetBuilder("ListView") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  // The table is a static inside the function, so callers share one object and must not delete it.
  const TovikParamTable* paramTable() const override;
};

class TovikListViewBuilder : public TovikMultiWidgetBuilder, public TovikViewportMixin {
 public:
  TovikListViewBuilder() : TovikMultiWidgetBuilder("ListView.builder") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
