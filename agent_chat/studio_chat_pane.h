#pragma once

#include "editor/core/chat/studio_chat_slot.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

// What the composition root hands the editor plug-in: the studio shell's chat pane over the
// plug-in's agent, consent gate, back-end switch and debug server.
editor::StudioChatPaneFactory studioChatPaneFactory(editor::TovikEditorPlugin& plugin);

}  // namespace tovik::agent_chat
