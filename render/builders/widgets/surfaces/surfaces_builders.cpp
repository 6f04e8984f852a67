/*
 * Creates one shared instance of the surface and indicator builders and hands them to the register
 * in a single call.
 */
#include "render/builders/widgets/surfaces/surfaces_builders.h"

#include "render/builders/widgets/surfaces/tovik_surface_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

// A builder declared in tovik_surface_builders.h reaches the register from here once it is added
// to this list.
void addSurfaceBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikMaterialBuilder>(),
      std::make_shared<TovikCardBuilder>(),
      std::make_shared<TovikBadgeBuilder>(),
      std::make_shared<TovikCircleAvatarBuilder>(),
      std::make_shared<TovikDividerBuilder>(),
      std::make_shared<TovikCircularProgressIndicatorBuilder>(),
      std::make_shared<TovikLinearProgressIndicatorBuilder>(),
  });
}

}  // namespace tovik::render
