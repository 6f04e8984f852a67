/*
 * One macro stamps out ten builder classes that share the same shape and differ in element name
 * and base classes. The constructor passes the element name to TovikWidgetBuilder, and build
 * receives the single child already made as a view. The macro declares build and paramTable
 * without bodies, so adding an entry here also means defining both. It is undefined after the last
 * entry and does not leak into files that include this one.
 */
#pragma once

// Slivers of one child: the box adapters that fill, pin or shrink, and the wrappers of a sliver
// that pad, narrow, hide or fade.

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"

namespace tovik::render {

// The base list travels through the variadic argument, since its commas would otherwise split it
// into separate macro arguments. At least one base must be given, because the comma before it is
// always written out.
#define TOVIK_SLIVER_ONE_CHILD_BUILDER(ClassName, elementText, ...)                                     \
  class ClassName : public TovikWidgetBuilder, __VA_ARGS__ {                                           \
   public:                                                                                              \
    ClassName() : TovikWidgetBuilder(elementText) {}                                                    \
    quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override; \
    const TovikParamTable* paramTable() const override;                                                 \
  }

TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverToBoxAdapterBuilder, "SliverToBoxAdapter", public TovikSliverMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverPaddingBuilder, "SliverPadding", public TovikSliverMixin, public TovikSliverChildMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverFillRemainingBuilder, "SliverFillRemaining", public TovikSliverMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverConstrainedBoxBuilder, "SliverConstrainedBox", public TovikSliverMixin, public TovikSliverChildMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverVisibilityBuilder, "SliverVisibility", public TovikSliverMixin, public TovikSliverChildMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverOffstageBuilder, "SliverOffstage", public TovikSliverMixin, public TovikSliverChildMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverOpacityBuilder, "SliverOpacity", public TovikSliverMixin, public TovikSliverChildMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikPinnedHeaderSliverBuilder, "PinnedHeaderSliver", public TovikSliverMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverPersistentHeaderBuilder, "SliverPersistentHeader", public TovikSliverMixin);
TOVIK_SLIVER_ONE_CHILD_BUILDER(TovikSliverSafeAreaBuilder, "SliverSafeArea", public TovikSliverMixin, public TovikSliverChildMixin);

#undef TOVIK_SLIVER_ONE_CHILD_BUILDER

}  // namespace tovik::render
