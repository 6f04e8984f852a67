#pragma once

#include <memory>

namespace tovik::editor {
class DebugControlServer;
}

namespace tovik::agent_chat {

class AttachmentController;
class ChatPanelController;

// "chat.fill", "chat.send" and "chat.attach" on the debug control server drive the controller of
// the free panel that registered last; removing them is done only by that panel's controller.
void registerChatDebugHooks(editor::DebugControlServer* server,
                            const std::shared_ptr<ChatPanelController>& controller,
                            const std::shared_ptr<AttachmentController>& attachments = nullptr);
void removeChatDebugHooks(editor::DebugControlServer* server, const ChatPanelController* controller);

}  // namespace tovik::agent_chat
