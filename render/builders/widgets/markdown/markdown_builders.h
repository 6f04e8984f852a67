#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the markdown element's builder into the register, in place of its placeholder.
void addMarkdownBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
