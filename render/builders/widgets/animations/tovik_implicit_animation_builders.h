#pragma once

#include <vector>

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"

namespace tovik::render {

// The implicit animations: rebuilt with new attribute values, each animates from the values it
// shows to the new ones over its duration along its curve.
TOVIK_ONE_CHILD_BUILDER(TovikAnimatedContainerBuilder, "AnimatedContainer");
TOVIK_ONE_CHILD_BUILDER(TovikAnimatedDecoratedBoxBuilder, "AnimatedDecoratedBox");
TOVIK_ONE_CHILD_BUILDER(TovikAnimatedOpacityBuilder, "AnimatedOpacity");
TOVIK_ONE_CHILD_BUILDER(TovikAnimatedSizeBuilder, "AnimatedSize");
TOVIK_ONE_CHILD_BUILDER(TovikAnimatedSwitcherBuilder, "AnimatedSwitcher");
TOVIK_ONE_CHILD_BUILDER(TovikAnimationBuilder, "Animation");

// Must stand directly inside a `Stack`.
class TovikAnimatedPositionedBuilder : public TovikWidgetBuilder, public TovikParentDataMixin {
 public:
  TovikAnimatedPositionedBuilder() : TovikWidgetBuilder("AnimatedPositioned") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// Fades between the children of the slots "first" and "second".
class TovikAnimatedCrossFadeBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikAnimatedCrossFadeBuilder() : TovikMultiWidgetBuilder("AnimatedCrossFade") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
