#include "agent_chat/studio_chat_slots.h"

#include "agent_chat/brand_kit_chat_pane.h"
#include "agent_chat/studio_chat_pane.h"
#include "agent_chat/studio_home_chat.h"
#include "agent_chat/studio_image_hosts.h"

namespace tovik::agent_chat {

void addStudioChat(editor::TovikEditorPlugin& editor, editor::EditorHostSlots& slots) {
  slots.chatPaneFactory = studioChatPaneFactory(editor);
  slots.brandKitChatPane = brandKitChatPaneBuilder(editor);
  slots.homeChatFactory = studioHomeChatFactory(editor);
  slots.showImageViewer = studioImageViewer();
  slots.showCreditsTopUp = studioCreditsTopUp(editor);
}

}  // namespace tovik::agent_chat
