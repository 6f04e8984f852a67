#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream_subscription.h"
#include "base/json/json_fwd.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::agents {
class AgentInterface;
enum class AgentModelStatus;
}  // namespace tovik::agents

namespace tovik::editor {

// An agent's request that waits for the person's answer in the chat.
struct ChatConsentCard {
  std::string id;
  // "create", "open", "download", "push", "pull" or "clone".
  std::string act;
  std::string path;
  // "approved" or "declined" once answered.
  std::optional<std::string> decision;
  bool operator==(const ChatConsentCard&) const = default;
};

// One message as the chat pane shows it.
struct ChatRow {
  std::string id;
  std::string role;  // "user", "agent" or "system"
  std::string text;
  bool streaming = false;
  std::optional<ChatConsentCard> consent;
  bool operator==(const ChatRow&) const = default;
};

// Where the last send stands: idle, handed to the back end's send path, or refused with a reason.
enum class ChatSendState { idle, sending, failed };

// Mirrors the agent's conversation, phase and model status for the chat pane, and sends what the
// user typed through the agent's send path. Listeners hear every change.
class ChatPaneController : public quillon::ChangeNotifier, public std::enable_shared_from_this<ChatPaneController> {
 public:
  explicit ChatPaneController(std::shared_ptr<agents::AgentInterface> agent);
  ~ChatPaneController() override;

  const std::vector<ChatRow>& rows() const { return rows_; }
  const std::optional<std::string>& phase() const { return phase_; }
  std::string backendId() const;
  std::string modelStatusName() const;
  ChatSendState sendState() const { return sendState_; }
  const std::optional<std::string>& sendError() const { return sendError_; }
  // "Agent id · status", the pane's status line.
  std::string statusLine() const;

  // Sends the text trimmed; blank text, a send in flight or no agent sends nothing and answers false.
  bool send(const std::string& text);

  // Where the person's answer to a consent card goes (the studio's consent gate).
  std::function<void(const std::string& id, bool approved)> decideConsent;
  // Answers an unanswered card; false for a card that is not shown or already answered.
  bool answerConsent(const std::string& id, bool approved);

  // The "chat" member of "studio.state".
  base::Json stateReport() const;

 private:
  void readMessages_();
  base::Future<void> deliver_(std::string text);

  std::shared_ptr<agents::AgentInterface> agent_;
  std::vector<ChatRow> rows_;
  std::optional<std::string> phase_;
  ChatSendState sendState_ = ChatSendState::idle;
  std::optional<std::string> sendError_;
  std::vector<base::StreamSubscription> subscriptions_;
};

// The studio's state report with the chat's "chat" member added; text that is not a JSON object
// stays as it is.
std::string withChatState(const std::string& report, const ChatPaneController& chat);

const char* chatSendStateName(ChatSendState state);
const char* agentModelStatusName(agents::AgentModelStatus status);

}  // namespace tovik::editor
