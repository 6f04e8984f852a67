/*
 * Hands the register a newly made image builder and icon builder in one call; another builder for
 * this family belongs in that list.
 */
#include "render/builders/widgets/images/images_builders.h"

#include "render/builders/widgets/images/tovik_icon_builder.h"
#include "render/builders/widgets/images/tovik_image_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addImageBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikImageBuilder>(), std::make_shared<TovikIconBuilder>()});
}

}  // namespace tovik::render
