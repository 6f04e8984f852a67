#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/controllers/chat_context.h"
#include "agent_chat/controllers/chat_panel_bridge.h"
#include "agent_chat/sections/agent_setup_sheet.h"
#include "agent_chat/sections/credits_notices.h"
#include "editor/widgets/project/workspace_trust.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {
class ChatImageStore;
class ChatPanelModel;
class EditorPasteboard;
struct ImageGenerationProgress;
}  // namespace tovik::editor

namespace tovik::agent_chat {

class AttachmentController;
class ChatPanelController;
class ChatPanelRuntime;

// What the panel asks of the studio around it.
struct ChatPanelServices {
  // Switches the router; true when it switched.
  std::function<bool(const std::string& id)> selectAgentBackend;
  // The router's back ends in routing order; empty when the agent is not a router.
  std::function<std::vector<std::string>()> backendIds;
  // A new chat drops the consent card that waits.
  std::function<void()> abandonPendingConsent;
  // The files waiting for the next message; none: nothing can be attached.
  std::shared_ptr<AttachmentController> attachments;
  // The clipboard's file for Ctrl+V; none: Ctrl+V pastes text only.
  std::shared_ptr<editor::EditorPasteboard> pasteboard;
  // Where each message's editor context is read; empty sources send no context.
  ChatContextSources context;
  // The studio's interface documents (composer, credits notice, top-up); none: native views.
  ChatMarkupLoader markup;
  // The open project's folder, and what the coding agent needs before it works there; without
  // them every message goes.
  std::function<std::optional<std::string>()> projectPath;
  std::function<editor::WorkspaceTrustAction(const std::string& path)> trustAction;
  // The account's billing for the top-up dialog, and the sign-in flow; none: not offered.
  platform::BillingController* billing = nullptr;
  std::function<void()> signIn;
  // What the agent set-up dialog offers; none: the install guide of the back end only.
  std::function<AgentSetupOffer()> setupOffer;
  // The studio's picture store, which searches the messages of the panels registered with it
  // while they are shown; none: pictures do not open and the panel registers nowhere.
  editor::ChatImageStore* chatImages = nullptr;
  std::function<void(std::shared_ptr<const editor::ChatPanelModel>)> registerPanel;
  std::function<void(const editor::ChatPanelModel*)> unregisterPanel;
  // The open picture dialog's progress, shown under the messages; none: never shown.
  quillon::ValueNotifier<std::optional<editor::ImageGenerationProgress>>* pictureProgress = nullptr;
};

// The studio's chat panel: session bar and history, messages with their cards, the agent's phase
// and the composer with the back-end picker. Sends go through its own path: local slash commands,
// a queue while a turn runs, then the agent.
class ChatPanelWidget : public quillon::StatefulView {
 public:
  ChatPanelWidget(std::shared_ptr<ChatPanelController> controller, std::shared_ptr<ChatPanelRuntime> runtime)
      : controller(std::move(controller)), runtime(std::move(runtime)) {}
  std::shared_ptr<ChatPanelController> controller;
  std::shared_ptr<ChatPanelRuntime> runtime;
  // Inside a product screen: no session bar; a free one is centred and at most 760 wide.
  bool embedded = false;
  // Given, the panel is bound: it hands its send path and composer actions to the owner of the
  // controller (the home chat), whose own composer stands for the panel's.
  ChatPanelBridgeCallback onBridge;
  std::unique_ptr<quillon::State> createState() const override;
};

// Farther than this from the newest message, the list offers its jump back.
inline constexpr double kJumpToLatestOffset = 80;

}  // namespace tovik::agent_chat
