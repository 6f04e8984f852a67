#pragma once

// Slivers of one child: the box adapter and the wrappers that pad, fill, narrow, hide, fade,
// pin or shrink.

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"

namespace tovik::render {

#define TOVIK_SLIVER_ONE_CHILD_BUILDER(ClassName, elementText)                                          \
  class ClassName : public TovikWidgetBuilder, public TovikSliverMixin {                               \
   public:                                                                                              \
    ClassName() : TovikWidgetBuilder(elementText) {}                                                    \
    quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override; \
    const TovikParamTable* paramTable() const override;                                                 \
  }

TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverToBoxAdapterBuilder, "SliverToBoxAdapter");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverPaddingBuilder, "SliverPadding");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverFillRemainingBuilder, "SliverFillRemaining");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverConstrainedBoxBuilder, "SliverConstrainedBox");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverVisibilityBuilder, "SliverVisibility");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverOffstageBuilder, "SliverOffstage");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverOpacityBuilder, "SliverOpacity");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikPinnedHeaderSliverBuilder, "PinnedHeaderSliver");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverPersistentHeaderBuilder, "SliverPersistentHeader");
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverSafeAreaBuilder, "SliverSafeArea");

#undef TOVIK_SLIVER_ONE_CHILD_BUILDER

}  // namespace tovik::render
