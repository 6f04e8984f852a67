/*
 * Keeps a displayable copy of the agent's conversation and passes the user's messages and consent
 * answers on. Events from the agent's streams refresh the rows and the phase and then notify the
 * listeners, which read the new state through the accessors. Sending moves from idle or failed to
 * sending, and ends in idle or failed when the agent's future completes. Without an agent the
 * object still works: it has no rows, reports a fixed status and refuses messages.
 */
#include "editor/plugin/widgets/agent_chat/chat_pane_controller.h"

#include <exception>

#include "agents/interface/agent_cards.h"
#include "agents/interface/agent_interface.h"
#include "agents/interface/agent_message_streamer.h"
#include "base/async/exception_text.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::editor {
namespace {

// The return after the switch serves a value outside the named roles.
const char* chatRoleName(agents::AgentMessageRole role) {
  switch (role) {
    case agents::AgentMessageRole::user: return "user";
    case agents::AgentMessageRole::agent: return "agent";
    case agents::AgentMessageRole::system: return "system";
  }
  return "system";
}

}  // namespace

const char* agentModelStatusName(agents::AgentModelStatus status) {
  switch (status) {
    case agents::AgentModelStatus::notLoaded: return "notLoaded";
    case agents::AgentModelStatus::loading: return "loading";
    case agents::AgentModelStatus::ready: return "ready";
    case agents::AgentModelStatus::error: return "error";
  }
  return "error";
}

const char* chatSendStateName(ChatSendState state) {
  switch (state) {
    case ChatSendState::idle: return "idle";
    case ChatSendState::sending: return "sending";
    case ChatSendState::failed: return "failed";
  }
  return "failed";
}

ChatPaneController::ChatPaneController(std::shared_ptr<agents::AgentInterface> agent) : agent_(std::move(agent)) {
  if (!agent_) return;
  phase_ = agent_->currentPhase();
  // The rows are read once before subscribing, so messages the agent already holds show without
  // waiting for an event.
  readMessages_();
  // The streams are the router's own objects, which survive a back-end switch; each event rereads
  // the agent so that the pane shows what the agent holds now.
  subscriptions_.push_back(agent_->messagesStream().listen([this](const agents::AgentMessageList&) {
    readMessages_();
    notifyListeners();
  }));
  subscriptions_.push_back(agent_->currentPhaseStream().listen([this](const std::optional<std::string>& phase) {
    phase_ = phase;
    notifyListeners();
  }));
  // The model status is not stored: modelStatusName asks the agent at each call, so a notification
  // is enough.
  subscriptions_.push_back(
      agent_->modelStatusStream().listen([this](const agents::AgentModelStatus&) { notifyListeners(); }));
}

// The stream callbacks hold a bare `this`, so they have to be cancelled before the object goes.
ChatPaneController::~ChatPaneController() {
  for (base::StreamSubscription& subscription : subscriptions_) subscription.cancel();
}

// Rebuilds the rows from nothing, which invalidates references to earlier rows. A null list leaves
// none, and null messages are skipped.
void ChatPaneController::readMessages_() {
  rows_.clear();
  const agents::AgentMessageList messages = agent_->messages();
  if (!messages) return;
  for (const agents::AgentChatMessagePtr& message : *messages) {
    if (!message) continue;
    ChatRow row{message->id, chatRoleName(message->role), message->text, agents::isStreaming(*message), {}};
    if (const std::shared_ptr<const agents::AgentProjectConsent>& card = message->projectConsent)
      row.consent = ChatConsentCard{card->id, card->act, card->path.value_or(""), card->decision};
    rows_.push_back(std::move(row));
  }
}

std::string ChatPaneController::backendId() const { return agent_ ? agent_->backendId() : ""; }

std::string ChatPaneController::modelStatusName() const {
  return agent_ ? agentModelStatusName(agent_->modelStatus()) : "notLoaded";
}

// The phase is added only when there is one: backend "abc" with a ready model gives "abc · ready",
// and "abc · ready · planning" during a phase named "planning".
std::string ChatPaneController::statusLine() const {
  if (!agent_) return "No agent";
  std::string line = backendId() + " · " + modelStatusName();
  if (phase_) line += " · " + *phase_;
  return line;
}

// True means that the message was accepted, not that it was delivered; a later failure shows in
// the send state and error.
bool ChatPaneController::send(const std::string& text) {
  const std::string trimmed(base::trim(text));
  if (!agent_ || trimmed.empty() || sendState_ == ChatSendState::sending) return false;
  // Set before delivery starts, so a second send is refused until the first one has ended.
  sendState_ = ChatSendState::sending;
  sendError_.reset();
  notifyListeners();
  (void)deliver_(trimmed);
  return true;
}

// Passes on the answer for the first undecided card with this id. False when there is none or when
// no `decideConsent` is set. The row itself stays undecided until the messages are read again.
bool ChatPaneController::answerConsent(const std::string& id, bool approved) {
  for (const ChatRow& row : rows_) {
    if (!row.consent || row.consent->id != id || row.consent->decision) continue;
    if (!decideConsent) return false;
    decideConsent(id, approved);
    return true;
  }
  return false;
}

// Takes the text by value because the coroutine's frame must own it after send has returned. The
// object has to be owned by a shared_ptr for shared_from_this to work.
base::Future<void> ChatPaneController::deliver_(std::string text) {
  // The pane may go while the back end takes the message.
  std::shared_ptr<ChatPaneController> self = shared_from_this();
  std::exception_ptr failure;
  try {
    // The call sits inside the try along with the await, so an exception thrown before a future is
    // returned also ends in the failed state.
    base::Future<void> taken = agent_->sendMessage(text, std::nullopt);
    co_await taken;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    self->sendState_ = ChatSendState::failed;
    self->sendError_ = base::exceptionText(failure);
  } else {
    self->sendState_ = ChatSendState::idle;
  }
  self->notifyListeners();
}

base::Json ChatPaneController::stateReport() const {
  base::Json rows = base::Json::array();
  for (const ChatRow& row : rows_) {
    base::Json entry = base::Json::object();
    entry["id"] = row.id;
    entry["role"] = row.role;
    entry["text"] = row.text;
    entry["streaming"] = row.streaming;
    // The "consent" key is present only for rows with a card, and its decision is null until one
    // is given.
    if (row.consent) {
      entry["consent"] = {{"id", row.consent->id},
                          {"act", row.consent->act},
                          {"path", row.consent->path},
                          {"decision", row.consent->decision ? base::Json(*row.consent->decision) : base::Json(nullptr)}};
    }
    rows.push_back(entry);
  }
  base::Json report = base::Json::object();
  report["backend"] = backendId();
  report["modelStatus"] = modelStatusName();
  report["rows"] = rows;
  report["phase"] = phase_ ? base::Json(*phase_) : base::Json(nullptr);
  report["sendState"] = chatSendStateName(sendState_);
  report["sendError"] = sendError_ ? base::Json(*sendError_) : base::Json(nullptr);
  return report;
}

// A report that is not a JSON object comes back unchanged; otherwise "chat" is added, replacing a
// key of that name, and the whole is written out again in compact form.
std::string withChatState(const std::string& report, const ChatPaneController& chat) {
  std::optional<base::Json> parsed = base::tryParseJson(report);
  if (!parsed || !parsed->is_object()) return report;
  (*parsed)["chat"] = chat.stateReport();
  return base::writeCompactJson(*parsed);
}

}  // namespace tovik::editor
