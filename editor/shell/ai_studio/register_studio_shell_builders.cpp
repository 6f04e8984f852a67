/*
 * Makes one shared builder over the plug-in host and adds it to the given register as a
 * one-element list.
 */
#include "editor/shell/ai_studio/register_studio_shell_builders.h"

#include <memory>

#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {

void registerStudioShellBuilders(render::TovikRegister& tovikRegister, TovikEditorPlugin& host) {
  tovikRegister.addAllBuilders({std::make_shared<TovikAiStudioBuilder>(host)});
}

}  // namespace tovik::editor
