#pragma once

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `LayoutBuilder`: publishes the incoming box constraints into the variables of its attributes.
class TovikLayoutBuilderBuilder : public TovikWidgetBuilder {
 public:
  TovikLayoutBuilderBuilder() : TovikWidgetBuilder("LayoutBuilder") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// `OrientationBuilder`: publishes "portrait" or "landscape".
class TovikOrientationBuilderBuilder : public TovikWidgetBuilder {
 public:
  TovikOrientationBuilderBuilder() : TovikWidgetBuilder("OrientationBuilder") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// `SliverLayoutBuilder`: publishes the incoming sliver constraints; gives no view without a child.
class TovikSliverLayoutBuilderBuilder : public TovikWidgetBuilder, public TovikSliverMixin, public TovikSliverChildMixin {
 public:
  TovikSliverLayoutBuilderBuilder() : TovikWidgetBuilder("SliverLayoutBuilder") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
