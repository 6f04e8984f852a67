#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/controllers/chat_panel_bridge.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::agent_chat {

// The controller behind the home screen's composer before any project is open: a prompt starts a
// home generation with the staged files, a slash command goes to the agent (the files stay
// staged), and while a chat panel shows the conversation that panel decides.
// survives-wait(this): the studio's one is made on first use and kept by the editor plug-in for the studio's
// whole run.
class HomeChat {
 public:
  struct Inputs {
    std::shared_ptr<agents::AgentInterface> agent;
    ChatPanelController::CreditBalance creditBalance;
    ChatPanelController::SignedIn signedIn;
    // The files the first message takes; none: the composer offers no attaching.
    std::shared_ptr<AttachmentController> attachments;
    std::function<void(const std::string& prompt, std::vector<agents::AttachmentRef> attachments)> startGeneration;
    std::function<void(const std::string& backendId)> selectBackend;
    // The person's answer to a consent card the conversation shows.
    std::function<void(const std::string& id, bool approved)> decideConsent;
    std::function<void(const std::string& id)> allowConsentAlways;
  };

  explicit HomeChat(Inputs inputs);
  ~HomeChat();

  // Built on first use and kept.
  const std::shared_ptr<ChatPanelController>& controller();
  bool handleAction(const std::string& action);
  void bindPanel(std::optional<ChatPanelBridge> panel);
  bool panelBound() const { return panel_.has_value(); }

 private:
  base::Future<void> send_(const std::string& text);
  base::Future<void> startGeneration_(std::string text);
  void publish_();

  Inputs inputs_;
  std::shared_ptr<ChatPanelController> controller_;
  std::optional<ChatPanelBridge> panel_;
  quillon::ListenerHandle attachmentsListener_;
};

}  // namespace tovik::agent_chat
