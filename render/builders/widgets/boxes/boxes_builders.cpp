#include "render/builders/widgets/boxes/boxes_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addBoxBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
