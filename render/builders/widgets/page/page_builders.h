#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the page, bar, navigation and tab elements into the register, in place of their placeholders.
void addPageBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
