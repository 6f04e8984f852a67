#pragma once

#include "editor/plugin/home_chat_slot.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

// What the composition root hands the editor plug-in: the home composer's controller over the
// plug-in's agent, its home generation and its back-end switch.
editor::HomeChatFactory studioHomeChatFactory(editor::TovikEditorPlugin& plugin);

}  // namespace tovik::agent_chat
