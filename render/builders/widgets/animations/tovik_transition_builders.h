#pragma once

#include <vector>

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"

namespace tovik::render {

// Transitions driven by a fixed value: a change of the attribute jumps, it does not animate.
TOVIK_ONE_CHILD_BUILDER(TovikFadeTransitionBuilder, "FadeTransition");
TOVIK_ONE_CHILD_BUILDER(TovikScaleTransitionBuilder, "ScaleTransition");
TOVIK_ONE_CHILD_BUILDER(TovikSlideTransitionBuilder, "SlideTransition");
TOVIK_ONE_CHILD_BUILDER(TovikRotationTransitionBuilder, "RotationTransition");
// Marks its child for the shared-element flight between routes with the same tag.
TOVIK_ONE_CHILD_BUILDER(TovikHeroBuilder, "Hero");

// `Switcher`: shows the child whose `id` equals its positional value, else its first child.
class TovikSwitcherBuilder : public TovikMultiWidgetBuilder, public TovikVariantContainerMixin {
 public:
  TovikSwitcherBuilder() : TovikMultiWidgetBuilder("Switcher") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
