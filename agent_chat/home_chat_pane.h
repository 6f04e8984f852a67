#pragma once

#include <memory>

#include "agent_chat/studio_chat_pane_impl.h"
#include "quillon/views/view.h"

namespace tovik::agent_chat {

class HomeChat;

// The home conversation's chat panel: embedded, over the home chat's controller, bound to the home
// chat for as long as it is on screen. Its pane lives as long as its place in the screen.
quillon::ViewRef homeChatPane(StudioChatPaneMaker makePane, std::shared_ptr<HomeChat> chat);

}  // namespace tovik::agent_chat
