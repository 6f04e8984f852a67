/*
 * Registers the animation builders in one call, drawing on the implicit animations and the
 * transitions.
 */
#include "render/builders/widgets/animations/animations_builders.h"

#include <memory>

#include "render/builders/widgets/animations/tovik_implicit_animation_builders.h"
#include "render/builders/widgets/animations/tovik_transition_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addAnimationBuilders(TovikRegister& tovikRegister) {
  // The register receives one shared instance of each builder. The implicit animation builders
  // have const build methods that take everything from the params and children passed in, so a
  // single instance can serve many elements; a builder added here should likewise keep no state of
  // one element.
  tovikRegister.addAllBuilders({
      std::make_shared<TovikAnimatedContainerBuilder>(),
      std::make_shared<TovikAnimatedDecoratedBoxBuilder>(),
      std::make_shared<TovikAnimatedOpacityBuilder>(),
      std::make_shared<TovikAnimatedPositionedBuilder>(),
      std::make_shared<TovikAnimatedSizeBuilder>(),
      std::make_shared<TovikAnimatedSwitcherBuilder>(),
      std::make_shared<TovikAnimatedCrossFadeBuilder>(),
      std::make_shared<TovikAnimationBuilder>(),
      std::make_shared<TovikFadeTransitionBuilder>(),
      std::make_shared<TovikScaleTransitionBuilder>(),
      std::make_shared<TovikSlideTransitionBuilder>(),
      std::make_shared<TovikRotationTransitionBuilder>(),
      std::make_shared<TovikHeroBuilder>(),
      std::make_shared<TovikSwitcherBuilder>(),
  });
}

}  // namespace tovik::render
