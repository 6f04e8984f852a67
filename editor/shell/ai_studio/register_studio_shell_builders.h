#pragma once

namespace tovik::render {
class TovikRegister;
}

namespace tovik::editor {

class TovikEditorPlugin;

// Adds the studio shell's markup elements ("AiStudio"), over the plug-in's services, to a register.
void registerStudioShellBuilders(render::TovikRegister& tovikRegister, TovikEditorPlugin& host);

}  // namespace tovik::editor
