#pragma once

#include "agent_chat/studio_chat_pane_impl.h"
#include "editor/core/chat/studio_chat_slot.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

// What the composition root hands the editor plug-in: the studio shell's chat pane over the
// plug-in's agent, consent gate, back-end switch and debug server.
editor::StudioChatPaneFactory studioChatPaneFactory(editor::TovikEditorPlugin& plugin);

// Which inspection bus refreshes a pane's context chips: none, or the shown studio shell's.
enum class ChatPaneInspector { none, studioShell };
// Makes the embedded panes (the home conversation's, the brand kit editor's) over the plug-in's
// services, read when the pane is made.
StudioChatPaneMaker studioChatPaneMaker(editor::TovikEditorPlugin& plugin, ChatPaneInspector inspector);

}  // namespace tovik::agent_chat
