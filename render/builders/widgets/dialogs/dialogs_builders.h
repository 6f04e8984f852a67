#pragma once

namespace tovik::render {

class TovikRegister;

// Puts the dialogs, sheets, snack bars and banners into the register, in place of their placeholders.
void addDialogBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
