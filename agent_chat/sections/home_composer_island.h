#pragma once

#include <functional>
#include <memory>

#include "agent_chat/sections/credits_notices.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agents {
class AgentInterface;
}
namespace tovik::editor {
class DebugControlServer;
}
namespace tovik::platform {
class BillingController;
}

namespace tovik::agent_chat {

class AttachmentController;
class HomeChat;

// What the home screen's composer asks of the studio.
struct HomeIslandServices {
  ChatMarkupLoader markup;
  // None: no top-up is offered.
  platform::BillingController* billing = nullptr;
  std::function<void()> signIn;
  // Where the chat's automation hooks go while the island shows; none: not registered.
  editor::DebugControlServer* debugServer = nullptr;
  // The files "chat.attach" stages for the first message.
  std::shared_ptr<AttachmentController> attachments;
  // The agent whose back ends the picker offers; none: no picker.
  std::function<std::shared_ptr<agents::AgentInterface>()> agent;
};

// The home chat's composer as a block of its own on the home screen: the credits notice while
// sending is blocked, then the composer document and the back-end picker. Its actions go to the home chat, which hands
// them to a chat panel bound to it.
class HomeComposerIsland : public quillon::StatefulView {
 public:
  HomeComposerIsland(std::shared_ptr<HomeChat> chat, HomeIslandServices services)
      : StatefulView(nullptr), chat(std::move(chat)), services(std::move(services)) {}
  std::shared_ptr<HomeChat> chat;
  HomeIslandServices services;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
