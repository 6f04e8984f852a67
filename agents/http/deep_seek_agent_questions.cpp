// The HTTP agent's question cards, the ask-user gate of home-screen turns, plans and consent.

#include "agents/cards/ask_card_controller.h"
#include "agents/http/deep_seek_agent_plugin.h"

namespace tovik::agents {
namespace {

constexpr char kAnswerSeparator = '\0';

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? separator : "") + parts[i];
  return text;
}

std::vector<std::string> splitAnswers(const std::string& text) {
  std::vector<std::string> answers;
  if (text.empty()) return answers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(kAnswerSeparator, start);
    answers.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return answers;
}

std::string displayOf(const std::string& answer) {
  if (answer.empty()) return "—";
  std::string text;
  for (char c : answer) text += c == kAnswerSeparator ? std::string(" · ") : std::string(1, c);
  return text;
}

}  // namespace

// Only the streaming message of a running turn is split around a card: between turns the last
// message may be the user's or a card, and a fresh empty message would never be finished.
bool DeepSeekAgentPlugin::freezeAgentMessage_() {
  if (!cancel_ || !currentAgentId_ || messages_.empty() || messages_.back()->id != *currentAgentId_) return false;
  publishSoon_.cancel();
  messages_.back() = buildAgentMessage_(false);
  return true;
}

void DeepSeekAgentPlugin::restartAgentMessage_() {
  currentAgentId_ = nextMsgId_("a");
  thinkingBuffer_ = {};
  textBuffer_ = {};
  textSinceTool_ = {};
  toolBlocks_.clear();
  textBeforeTool_.clear();
  messages_.push_back(buildAgentMessage_(true));
}

void DeepSeekAgentPlugin::placeCard_(const std::vector<AskQuestion>& questions) {
  const bool froze = freezeAgentMessage_();
  cards_().show(nextMsgId_("ask"), questions);
  if (froze) restartAgentMessage_();
  emit_();
}

bool DeepSeekAgentPlugin::showQuestion(const std::vector<AskQuestion>& questions) {
  if (questions.empty()) return false;
  placeCard_(questions);
  return true;
}

base::Future<std::vector<std::string>> DeepSeekAgentPlugin::askUserGate_(std::vector<AskQuestion> questions) {
  placeCard_(questions);
  setPhase_(std::nullopt);
  pendingQuestion_ = std::make_unique<base::Promise<std::string>>();
  base::Future<std::string> waiting = pendingQuestion_->future();
  const std::string answer = co_await waiting;
  (void)cards_().close(displayOf(answer));
  setPhase_("Working…");
  co_return splitAnswers(answer);
}

bool DeepSeekAgentPlugin::resolveQuestion_(const std::string& text) {
  if (!pendingQuestion_ || pendingQuestion_->isCompleted()) return false;
  std::unique_ptr<base::Promise<std::string>> pending = std::move(pendingQuestion_);
  pending->setValue(text);
  return true;
}

void DeepSeekAgentPlugin::abandonPendingQuestion_() {
  std::unique_ptr<base::Promise<std::string>> pending = std::move(pendingQuestion_);
  if (pending && !pending->isCompleted()) pending->setValue("");
}

base::Future<void> DeepSeekAgentPlugin::answerQuestion(int step, const std::string& answer) {
  std::optional<std::vector<std::string>> all = cards_().recordStep(step, answer);
  if (all) co_await answerQuestions(*all);
}

base::Future<void> DeepSeekAgentPlugin::answerQuestions(const std::vector<std::string>& answers) {
  if (resolveQuestion_(joined(answers, std::string(1, kAnswerSeparator)))) co_return;
  const std::optional<std::vector<AskQuestion>> questions = cards_().close(joined(answers, " · "));
  if (questions) co_await sendMessage(AskCardController::compose(*questions, answers));
}

base::Future<void> DeepSeekAgentPlugin::toggleQuestionTick(int step, const std::string& option) {
  cards_().toggleTick(step, option);
  return base::makeReadyFuture();
}

base::Future<void> DeepSeekAgentPlugin::answerPickerText(const std::string& text) {
  if (resolveQuestion_(text)) co_return;
  co_await sendMessage(text);
}

base::Future<void> DeepSeekAgentPlugin::answerPickerMultiSelect(const std::vector<std::string>& options) {
  const std::string text = joined(options, ", ");
  if (resolveQuestion_(text)) co_return;
  co_await sendMessage(text);
}

base::Future<void> DeepSeekAgentPlugin::approvePlan() {
  setPhase_("Working…");
  return base::makeReadyFuture();
}

// No plan mode here: only an approval moves the phase, so a refinement changes nothing.
base::Future<void> DeepSeekAgentPlugin::refinePlan(const std::string&) { return base::makeReadyFuture(); }

bool DeepSeekAgentPlugin::showProjectConsent(const AgentProjectConsent& consent) {
  const bool froze = freezeAgentMessage_();
  AgentChatMessage::Options options;
  options.projectConsent = std::make_shared<const AgentProjectConsent>(consent);
  messages_.push_back(
      std::make_shared<const AgentChatMessage>(nextMsgId_("consent"), AgentMessageRole::agent, "", options));
  if (froze) restartAgentMessage_();
  emit_();
  return true;
}

void DeepSeekAgentPlugin::lockProjectConsent(const std::string& id, bool approved) {
  for (auto message = messages_.rbegin(); message != messages_.rend(); ++message) {
    if (!(*message)->projectConsent || (*message)->projectConsent->id != id) continue;
    AgentChatMessage::Changes changes;
    changes.projectConsent =
        std::make_shared<const AgentProjectConsent>((*message)->projectConsent->copyWith(approved ? "approved" : "declined"));
    *message = (*message)->copyWith(std::move(changes));
    emit_();
    return;
  }
}

}  // namespace tovik::agents
