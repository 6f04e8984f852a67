/*
 * Hands one shared instance of each of the four effect builders to the register in a single call;
 * a new effect builder must be added to this list.
 */
#include "render/builders/widgets/effects/effects_builders.h"

#include <memory>

#include "render/builders/widgets/effects/tovik_effect_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addEffectBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikBackdropFilterBuilder>(), std::make_shared<TovikImageFilteredBuilder>(),
                                std::make_shared<TovikShaderMaskBuilder>(), std::make_shared<TovikColorFilteredBuilder>()});
}

}  // namespace tovik::render
