#pragma once

namespace tovik::render {
class TovikRegister;
}

namespace tovik::editor {

// Adds the studio shell's markup elements ("AiStudio") to a register.
void registerStudioShellBuilders(render::TovikRegister& tovikRegister);

}  // namespace tovik::editor
