#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the surface and indicator elements into the register, in place of their placeholders.
void addSurfaceBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
