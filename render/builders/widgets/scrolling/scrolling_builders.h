#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the scroll views, lists, grids and their frames into the register, in place of their placeholders.
void addScrollingBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
