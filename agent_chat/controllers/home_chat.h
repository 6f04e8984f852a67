#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/controllers/chat_panel_controller.h"
#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::agent_chat {

// What the home composer has staged for the first message; a file picker adds to it.
class HomeAttachments : public quillon::ChangeNotifier {
 public:
  virtual std::vector<std::string> paths() const = 0;
  virtual void pick() = 0;
  virtual void remove(std::size_t index) = 0;
};

// The visible chat panel's own handlers while it is bound to the home chat.
struct ChatPanelBridge {
  std::function<base::Future<void>(const std::string& text)> send;
  std::function<bool(const std::string& action)> handleAction;
};

// The controller behind the home screen's composer before any project is open: a prompt starts a
// home generation, a slash command goes to the agent, and while a chat panel shows the
// conversation that panel decides.
class HomeChat {
 public:
  struct Inputs {
    std::shared_ptr<agents::AgentInterface> agent;
    ChatPanelController::CreditBalance creditBalance;
    ChatPanelController::SignedIn signedIn;
    // None: the composer offers no attaching.
    std::shared_ptr<HomeAttachments> attachments;
    std::function<void(const std::string& prompt)> startGeneration;
    std::function<void(const std::string& backendId)> selectBackend;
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
  void publish_();

  Inputs inputs_;
  std::shared_ptr<ChatPanelController> controller_;
  std::optional<ChatPanelBridge> panel_;
  quillon::ListenerHandle attachmentsListener_;
};

}  // namespace tovik::agent_chat
