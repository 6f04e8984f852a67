#pragma once

namespace tovik::render {

class TovikRegister;

// Puts this family's builders into the register, in place of their placeholders.
void addImageBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
