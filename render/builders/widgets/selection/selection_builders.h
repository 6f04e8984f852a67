#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the selection controls into the register, in place of their placeholders.
void addSelectionBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
