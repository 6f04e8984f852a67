#include "render/builders/widgets/gestures/gestures_builders.h"

#include "render/register/tovik_register.h"

namespace tovik::render {

void addGestureBuilders(TovikRegister& tovikRegister) { (void)tovikRegister; }

}  // namespace tovik::render
