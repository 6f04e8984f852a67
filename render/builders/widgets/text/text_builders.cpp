#include "render/builders/widgets/text/text_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addTextBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
