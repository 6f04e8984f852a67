/*
 * Declares the builders for sliver lists and grids, and the macro that gives sliver builders with
 * a list of children their common shape, which the app bar and group headers use too.
 */
#pragma once

// Lists and grids of a scroll view of slivers: of the child elements, or built lazily from a template.

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// Declares a class only; build() and paramTable() must be defined for each use. The expansion ends
// without a semicolon, so the line using it supplies one. The element text is the name passed to
// the base class.
#define TOVIK_SLIVER_CHILDREN_BUILDER(ClassName, elementText)                            \
  class ClassName : public TovikMultiWidgetBuilder, public TovikSliverMixin {            \
   public:                                                                               \
    ClassName() : TovikMultiWidgetBuilder(elementText) {}                                \
    quillon::ViewRef build(const TovikParamsPtr& params,                                 \
                           const std::vector<language::TovikElementPtr>& children) const \
        override;                                                                        \
    const TovikParamTable* paramTable() const override;                                  \
  }

TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverListBuilder, "SliverList");
TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverGridBuilder, "SliverGrid");
TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverListBuilderBuilder, "SliverList.builder");
TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverGridBuilderBuilder, "SliverGrid.builder");

}  // namespace tovik::render
