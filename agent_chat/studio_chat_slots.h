#pragma once

#include "editor/host/editor_host_slots.h"
#include "editor/host/tovik_editor_plugin.h"

namespace tovik::agent_chat {

// Fills the editor's slots that the chat offers: the studio's and the brand kit's chat panes, the
// home screen's chat, the picture viewer and the credits top-up.
void addStudioChat(editor::TovikEditorPlugin& editor, editor::EditorHostSlots& slots);

}  // namespace tovik::agent_chat
