#include "render/builders/widgets/flex/flex_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addFlexBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
