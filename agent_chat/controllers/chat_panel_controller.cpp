#include "agent_chat/controllers/chat_panel_controller.h"

#include <algorithm>
#include <charconv>

#include "base/text/whitespace.h"

namespace tovik::agent_chat {
namespace {

// The text after `prefix` when the action starts with it and goes on; none otherwise.
std::optional<std::string> suffix(const std::string& action, const std::string& prefix) {
  if (action.size() <= prefix.size() || action.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return action.substr(prefix.size());
}

bool startsWith(const std::string& action, const std::string& prefix) { return action.rfind(prefix, 0) == 0; }

std::optional<long long> wholeNumber(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// "<message id>:<index>:<answer>" → index and answer.
std::optional<std::pair<int, std::string>> stepArgs(const std::string& rest) {
  const std::size_t first = rest.find(':');
  if (first == std::string::npos || first == 0) return std::nullopt;
  const std::size_t second = rest.find(':', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::optional<long long> index = wholeNumber(rest.substr(first + 1, second - first - 1));
  if (!index) return std::nullopt;
  return std::make_pair(static_cast<int>(*index), rest.substr(second + 1));
}

template <class T>
std::vector<T> copied(const agents::SharedList<T>& list) {
  return list ? *list : std::vector<T>{};
}

}  // namespace

ChatPanelController::ChatPanelController(std::shared_ptr<agents::AgentInterface> agent,
                                         CreditBalance creditBalance, SignedIn isSignedIn,
                                         std::function<bool()> conversationGate)
    : agent_(std::move(agent)),
      creditBalance_(std::move(creditBalance)),
      isSignedIn_(std::move(isSignedIn)),
      conversationGate_(std::move(conversationGate)) {
  subscribe_();
}

ChatPanelController::~ChatPanelController() { dispose(); }

void ChatPanelController::subscribe_() {
  if (!agent_) return;
  if (agents::AgentMessageList list = agent_->messages()) messages_ = list;
  sessions_ = copied(agent_->sessions());
  modelStatus_ = agent_->modelStatus();
  subagents_ = copied(agent_->subagents());
  slashCommands_ = copied(agent_->availableSlashCommands());
  if (agents::AgentLimitsPtr limits = agent_->limitsSnapshot()) limits_ = limits;
  // The phase waits for the stream: a panel made mid-turn shows no phase until the next event.
  subscriptions_.push_back(agent_->messagesStream().listen([this](const agents::AgentMessageList& list) {
    set_([&] { messages_ = list ? list : agents::emptyList<agents::AgentChatMessagePtr>(); });
  }));
  subscriptions_.push_back(
      agent_->subagentsStream().listen([this](const agents::SharedList<agents::AgentSubagentStatus>& list) {
        set_([&] { subagents_ = copied(list); });
      }));
  subscriptions_.push_back(agent_->currentPhaseStream().listen(
      [this](const std::optional<std::string>& phase) { onPhase_(phase); }));
  subscriptions_.push_back(
      agent_->sessionsStream().listen([this](const agents::SharedList<agents::AgentChatSession>& list) {
        set_([&] { sessions_ = copied(list); });
      }));
  subscriptions_.push_back(agent_->limitsStream().listen(
      [this](const agents::AgentLimitsPtr& limits) { set_([&] { limits_ = limits; }); }));
  subscriptions_.push_back(agent_->modelStatusStream().listen(
      [this](const agents::AgentModelStatus& status) { set_([&] { modelStatus_ = status; }); }));
  subscriptions_.push_back(agent_->availableSlashCommandsStream().listen(
      [this](const agents::SharedList<std::string>& list) { set_([&] { slashCommands_ = copied(list); }); }));
  subscriptions_.push_back(
      agent_->permissionRequestStream().listen([this](const agents::AgentPermissionRequestPtr& request) {
        if (request) set_([&] { pendingPermissions_.push_back(*request); });
      }));
  subscriptions_.push_back(agent_->permissionModeStream().listen([this](const std::string&) {
    if (!disposed_) notifyListeners();
  }));
}

void ChatPanelController::set_(const std::function<void()>& change) {
  if (disposed_) return;
  change();
  notifyListeners();
}

void ChatPanelController::onPhase_(const std::optional<std::string>& phase) {
  if (disposed_) return;
  const bool wasBusy = phase_.has_value();
  set_([&] { phase_ = phase; });
  if (wasBusy && !phase_) (void)flushQueue_();
}

base::Future<void> ChatPanelController::flushQueue_() {
  if (queue_.empty() || phase_ || !agent_) co_return;
  // Taken before the await, so a second flush cannot send it again.
  const std::string text = queue_.front();
  queue_.erase(queue_.begin());
  notifyListeners();
  std::shared_ptr<agents::AgentInterface> agent = agent_;
  co_await agent->sendMessage(text, std::nullopt);
}

base::Future<void> ChatPanelController::retry_() {
  if (phase_ || !messages_) co_return;
  auto asked = std::find_if(messages_->rbegin(), messages_->rend(), [](const agents::AgentChatMessagePtr& message) {
    return message->role == agents::AgentMessageRole::user;
  });
  if (asked == messages_->rend()) co_return;
  const std::string question = (*asked)->text.str();
  std::shared_ptr<ChatPanelController> self = shared_from_this();
  if (sendHandler_) {
    SendHandler handler = sendHandler_;
    co_await handler(question);
  } else if (agent_) {
    std::shared_ptr<agents::AgentInterface> agent = agent_;
    co_await agent->sendMessage(question, std::nullopt);
  }
}

std::optional<agents::AgentPermissionRequest> ChatPanelController::pendingPermission() const {
  if (pendingPermissions_.empty()) return std::nullopt;
  return pendingPermissions_.front();
}

void ChatPanelController::setDraft(const std::string& text) {
  if (text == draft_) return;
  draft_ = text;
  notifyListeners();
}

void ChatPanelController::setAttachments(std::vector<editor::ChatAttachmentChip> rows) {
  attachments_ = std::move(rows);
  notifyListeners();
}

void ChatPanelController::setContextChips(std::vector<editor::ChatContextChip> rows) {
  contextChips_ = std::move(rows);
  notifyListeners();
}

void ChatPanelController::setProjectFiles(std::vector<std::string> files) {
  projectFiles_ = std::move(files);
  notifyListeners();
}

std::optional<std::string> ChatPanelController::activeSessionId() const {
  return agent_ ? agent_->activeSessionId() : std::nullopt;
}
bool ChatPanelController::spendsCredits() const { return agent_ && agent_->spendsPlatformCredits(); }
bool ChatPanelController::showsConversation() const { return !conversationGate_ || conversationGate_(); }
bool ChatPanelController::hasTerminal() const {
  return agent_ && agent_->terminalSession() && showsConversation();
}
std::string ChatPanelController::backendId() const { return agent_ ? agent_->backendId() : ""; }
std::string ChatPanelController::permissionMode() const { return agent_ ? agent_->permissionMode() : ""; }
std::vector<std::string> ChatPanelController::permissionModes() const {
  return agent_ ? copied(agent_->availablePermissionModes()) : std::vector<std::string>{};
}
std::vector<std::string> ChatPanelController::models() const {
  return agent_ ? copied(agent_->availableModels()) : std::vector<std::string>{};
}
std::string ChatPanelController::selectedModel() const { return agent_ ? agent_->selectedModel() : ""; }
std::string ChatPanelController::respondingModel() const {
  return agent_ ? agent_->respondingModel().value_or("") : "";
}

std::optional<agents::AgentBillingIssue> ChatPanelController::billingIssue() const {
  if (!agent_ || !agent_->spendsPlatformCredits()) return std::nullopt;
  if (isSignedIn_ && !isSignedIn_()) return agents::AgentBillingIssue::signedOut;
  // A plain value and flag: gcc's flow analysis misreads an optional's value_or here.
  double credits = 0;
  bool creditsKnown = false;
  if (creditBalance_) {
    if (const std::optional<double> balance = creditBalance_()) {
      credits = *balance;
      creditsKnown = true;
    }
  }
  const agents::AgentBillingPtr snapshot = agent_->billingSnapshot();
  const std::optional<agents::AgentBillingIssue> issue = snapshot ? snapshot->issue : std::nullopt;
  // A fresher balance clears a stale out-of-credits report.
  if (issue == agents::AgentBillingIssue::outOfCredits && creditsKnown && credits >= 1) return std::nullopt;
  if (issue) return issue;
  if (creditsKnown && credits < 1) return agents::AgentBillingIssue::outOfCredits;
  return std::nullopt;
}

std::string ChatPanelController::sendState() const {
  if (phase_) return "cancel";
  if (billingIssue()) return "blocked";
  return "send";
}

base::Future<void> ChatPanelController::send() {
  const std::string text(base::trim(draft_));
  if (text.empty() && attachments_.empty()) co_return;
  // Signed out, the handler keeps the text and says how to go on; other issues have their notice.
  const std::optional<agents::AgentBillingIssue> issue = billingIssue();
  if (issue && (issue != agents::AgentBillingIssue::signedOut || !sendHandler_)) co_return;
  draft_.clear();
  std::shared_ptr<ChatPanelController> self = shared_from_this();
  if (sendHandler_) {
    notifyListeners();
    SendHandler handler = sendHandler_;
    co_await handler(text);
  } else if (!phase_) {
    notifyListeners();
    if (agent_) {
      std::shared_ptr<agents::AgentInterface> agent = agent_;
      co_await agent->sendMessage(text, std::nullopt);
    }
  } else {
    set_([&] { queue_.push_back(text); });
  }
}

void ChatPanelController::togglePick_(const std::string& messageId, const std::string& option) {
  std::vector<std::string>& picks = picks_[messageId];
  auto found = std::find(picks.begin(), picks.end(), option);
  if (found == picks.end()) {
    picks.push_back(option);
  } else {
    picks.erase(found);
  }
  if (picks.empty()) picks_.erase(messageId);
  notifyListeners();
}

void ChatPanelController::respondToPermission_(const std::string& id, const std::string& decision) {
  if (decision != "allow" && decision != "deny" && decision != "always") return;
  if (agent_) agent_->respondToPermission(id, decision);
  set_([&] {
    std::erase_if(pendingPermissions_,
                  [&](const agents::AgentPermissionRequest& request) { return request.id == id; });
  });
}

bool ChatPanelController::handleClarify_(const std::string& action) {
  if (auto option = suffix(action, "chat:clarify:select:")) {
    if (agent_) (void)agent_->answerPickerOption(*option);
    return true;
  }
  if (auto text = suffix(action, "chat:clarify:text:")) {
    if (agent_) (void)agent_->answerPickerText(*text);
    return true;
  }
  if (auto rest = suffix(action, "chat:clarify:toggle:")) {
    const std::size_t colon = rest->find(':', 1);
    if (colon != std::string::npos) togglePick_(rest->substr(0, colon), rest->substr(colon + 1));
    return true;
  }
  if (auto rest = suffix(action, "chat:clarify:step:")) {
    if (auto args = stepArgs(*rest); args && agent_) (void)agent_->answerQuestion(args->first, args->second);
    return true;
  }
  if (auto rest = suffix(action, "chat:clarify:toggleStep:")) {
    if (auto args = stepArgs(*rest); args && agent_)
      (void)agent_->toggleQuestionTick(args->first, args->second);
    return true;
  }
  if (auto id = suffix(action, "chat:clarify:submit:")) {
    auto found = picks_.find(*id);
    if (found != picks_.end()) {
      std::vector<std::string> picks = std::move(found->second);
      picks_.erase(found);
      if (!picks.empty()) {
        if (agent_) (void)agent_->answerPickerMultiSelect(picks);
        notifyListeners();
      }
    }
    return true;
  }
  return false;
}

bool ChatPanelController::handleAction(const std::string& action) {
  if (!startsWith(action, "chat:")) return false;
  auto toggle = [this](const std::string& key) {
    set_([&] {
      if (!expanded_.erase(key)) expanded_.insert(key);
    });
  };
  if (action == "chat:send") {
    (void)send();
  } else if (action == "chat:cancel") {
    if (agent_) (void)agent_->cancelMessage();
  } else if (action == "chat:retry") {
    (void)retry_();
  } else if (action == "chat:session:new") {
    if (agent_) (void)agent_->newSession();
  } else if (action == "chat:sessions:toggle") {
    set_([&] { sessionsOpen_ = !sessionsOpen_; });
  } else if (action == "chat:terminal:toggle") {
    set_([&] { terminalOpen_ = !terminalOpen_; });
  } else if (auto model = suffix(action, "chat:model:")) {
    if (agent_) agent_->setSelectedModel(*model);
    notifyListeners();
  } else if (auto session = suffix(action, "chat:session:select:")) {
    if (agent_) (void)agent_->switchSession(*session);
  } else if (auto key = suffix(action, "chat:tools:")) {
    toggle(*key);
  } else if (auto activity = suffix(action, "chat:activity:")) {
    toggle(*activity);
  } else if (auto thinking = suffix(action, "chat:thinking:")) {
    toggle(*thinking);
  } else if (auto index = suffix(action, "chat:queued:remove:")) {
    const std::optional<long long> at = wholeNumber(*index);
    if (at && *at >= 0 && *at < static_cast<long long>(queue_.size()))
      set_([&] { queue_.erase(queue_.begin() + *at); });
  } else if (handleClarify_(action)) {
  } else if (auto always = suffix(action, "chat:consent:always:")) {
    if (allowConsentAlways) allowConsentAlways(*always);
  } else if (startsWith(action, "chat:consent:yes:") || startsWith(action, "chat:consent:no:")) {
    const bool yes = startsWith(action, "chat:consent:yes:");
    const std::string id = action.substr(yes ? 17 : 16);
    if (decideConsent) decideConsent(id, yes);
  } else if (action == "chat:plan:approve") {
    if (agent_) (void)agent_->approvePlan();
  } else if (startsWith(action, "chat:plan:refine:")) {
    if (agent_) (void)agent_->refinePlan(action.substr(17));
  } else if (auto rest = suffix(action, "chat:permission:")) {
    const std::size_t colon = rest->find(':');
    const bool pair = colon != std::string::npos && rest->find(':', colon + 1) == std::string::npos;
    if (pair) {
      respondToPermission_(rest->substr(0, colon), rest->substr(colon + 1));
    } else {
      if (agent_) agent_->setPermissionMode(*rest);
      notifyListeners();
    }
  } else {
    return false;
  }
  return true;
}

void ChatPanelController::dispose() {
  if (disposed_) return;
  disposed_ = true;
  for (base::StreamSubscription& subscription : subscriptions_) subscription.cancel();
  subscriptions_.clear();
  sendHandler_ = nullptr;
  ChangeNotifier::dispose();
}

}  // namespace tovik::agent_chat
