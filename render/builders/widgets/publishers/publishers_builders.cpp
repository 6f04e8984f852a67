#include "render/builders/widgets/publishers/publishers_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addPublisherBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
