#include "agent_chat/studio_chat_slots.h"

#include "agent_chat/brand_kit_chat_pane.h"
#include "agent_chat/studio_chat_pane.h"
#include "agent_chat/studio_home_chat.h"
#include "agent_chat/studio_image_hosts.h"
#include "editor/host/tovik_editor_plugin.h"

namespace tovik::agent_chat {

void addStudioChat(editor::TovikEditorPlugin& editor, editor::EditorHostSlots& slots) {
  slots.chatPaneFactory = studioChatPaneFactory(editor);
  // The slots are made before the editor's services, so the kit's context is read when shown.
  slots.brandKitChatPane = brandKitChatPaneBuilder(
      studioChatPaneMaker(editor, ChatPaneInspector::none),
      [&editor]() -> editor::WorkspaceContextValue& { return editor.workspaceContext(); });
  slots.homeChatFactory = studioHomeChatFactory(editor);
  slots.showImageViewer = studioImageViewer();
  slots.showCreditsTopUp = studioCreditsTopUp(editor);
}

}  // namespace tovik::agent_chat
