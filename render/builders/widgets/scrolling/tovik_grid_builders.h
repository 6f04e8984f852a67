/*
 * Declares an eager grid and a lazy one, which share their base classes and differ in how their
 * items are made.
 */
#pragma once

// Grids with a fixed number of items across the scroll axis.

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// Builds all its children before the grid is created, so its cost grows with their number.
class TovikGridViewBuilder : public TovikMultiWidgetBuilder, public TovikViewportMixin {
 public:
  TovikGridViewBuilder() : TovikMultiWidgetBuilder("GridView") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// Takes its items from the `itemBuilder` child, which must be a macro, and needs an `itemCount`;
// lacking either, it shows an empty box.
class TovikGridViewBuilderBuilder : public TovikMultiWidgetBuilder, public TovikViewportMixin {
 public:
  TovikGridViewBuilderBuilder() : TovikMultiWidgetBuilder("GridView.builder") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
