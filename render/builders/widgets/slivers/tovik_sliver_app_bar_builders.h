#pragma once

// The material-style app bar that collapses as a scroll view of slivers scrolls, and the
// flexible space inside it.

#include "render/builders/widgets/slivers/tovik_sliver_list_builders.h"

namespace tovik::render {

TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverAppBarBuilder, "SliverAppBar");

class TovikFlexibleSpaceBarBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikFlexibleSpaceBarBuilder() : TovikMultiWidgetBuilder("FlexibleSpaceBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// The views of the children whose `id` is `slot`, in order; those that build nothing are left out.
quillon::ViewList tovikBuildSlotChildren(const std::vector<language::TovikElementPtr>& children, const std::string& slot);
// The view of the first child whose `id` is `slot`, or null.
quillon::ViewRef tovikBuildSlot(const std::vector<language::TovikElementPtr>& children, const std::string& slot);

}  // namespace tovik::render
