#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the text input elements into the register, in place of their placeholders.
void addTextInputBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
