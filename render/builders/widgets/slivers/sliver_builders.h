#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the sliver elements into the register, in place of their placeholders.
void addSliverBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
