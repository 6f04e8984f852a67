#include "render/builders/widgets/buttons/buttons_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addButtonBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
