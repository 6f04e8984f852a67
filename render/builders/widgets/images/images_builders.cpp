#include "render/builders/widgets/images/images_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addImageBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
