#pragma once

#include <memory>

namespace tovik::editor {
class DebugControlServer;
}

namespace tovik::agent_chat {

class ChatPanelController;

// "chat.fill" and "chat.send" on the debug control server drive the controller of the free panel
// that registered last; removing them is done only by that panel's controller.
void registerChatDebugHooks(editor::DebugControlServer* server,
                            const std::shared_ptr<ChatPanelController>& controller);
void removeChatDebugHooks(editor::DebugControlServer* server, const ChatPanelController* controller);

}  // namespace tovik::agent_chat
