// Questions on the agent's screen: start-up dialogs, menus of a turn and the plan menu, answered from
// the chat's cards.
#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_screen_watcher.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/screen_text.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/coding_agent/startup_dialogs.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"

namespace tovik::agents {

using namespace std::chrono_literals;

// The start-up dialog put to the person as a question card.
struct ClaudeAgentPlugin::StartupQuestion {
  std::string cardId;
  StartupDialogQuestion question;
  base::Promise<std::optional<int>> answer;
};

static bool isPlanMenuOnScreen(const ScreenPicker& picker) {
  const std::string question = lowerScreenText(picker.question);
  return question.find("would you like to proceed?") != std::string::npos ||
         question.find("ready to code?") != std::string::npos;
}

void ClaudeAgentPlugin::onPicker_(const ScreenPicker& picker) {
  // A start-up dialog has its own card, and the plan menu is answered from the plan's card.
  if (startupQuestion_) return;
  if (isPlanMenuOnScreen(picker)) {
    pendingPicker_ = picker;
    pickerCardId_.clear();
    return;
  }
  pendingPicker_ = picker;
  // While an answer is checked its card stays as it is; a menu that came meanwhile gets its card
  // once the check is done.
  if (pickerAnswerInFlight_) return;
  if (!state_.turnInProgress) {
    state_.turnEndedOnIdle = false;
    state_.turnInProgress = true;
    if (state_.screen) state_.screen->beginTurn();
    writeLog_(AgentLogLevel::info, "turn", "OPEN (a question is waiting)");
  }
  // The same menu again (its selection moved while it was answered, or it was redrawn): the
  // card stays. A question-tool card stays open beside a menu.
  if (picker.key() == lastPickerKey_ || toolCardOpen_) return;
  lastPickerKey_ = picker.key();
  pickerCardId_ = newId_();
  AskQuestion card;
  card.question = picker.question;
  card.options = picker.options;
  card.multiSelect = picker.multiSelect;
  cardController_().show(pickerCardId_, {card});
  writeLog_(AgentLogLevel::info, "question",
            "AskUserQuestion: " + std::to_string(picker.realOptions().size()) + " options");
}

void ClaudeAgentPlugin::onPickerGone_() {
  ++pickerGoneCount_;
  lastPickerKey_.clear();
  // The menu gave way to its free-text field: the card waits for the typed answer.
  if (freeTextInFlight_) return;
  pendingPicker_.reset();
  // An answer being checked closes its card itself.
  if (!pickerCardId_.empty() && !pickerAnswerInFlight_) {
    cardController_().close("—");
    pickerCardId_.clear();
  }
  if (!pickerAnswerInFlight_) typeQueuedAnswer_();
}

void ClaudeAgentPlugin::typeQueuedAnswer_() {
  if (!queuedAnswer_ || !state_.ptySession) return;
  const std::string answer = std::move(*queuedAnswer_);
  queuedAnswer_.reset();
  writeLog_(AgentLogLevel::info, "question", "Typing the answer kept while the menu was up");
  state_.ptySession->writeText("\x1b[200~" + answer + "\x1b[201~");
  (void)state_.ptySession->sendKeys(KeyBytes(1, 13), 120ms);
}

base::Future<void> ClaudeAgentPlugin::answerStartupDialog_(const std::string& option) {
  std::shared_ptr<StartupQuestion> pending = std::move(startupQuestion_);
  startupQuestion_.reset();
  const std::vector<std::string>& options = pending->question.options;
  const auto found = std::find(options.begin(), options.end(), option);
  cardController_().close(option);
  pending->answer.setValue(
      found == options.end() ? std::nullopt : std::optional<int>(static_cast<int>(found - options.begin())));
  return base::makeReadyFuture();
}

base::Future<std::optional<int>> ClaudeAgentPlugin::askStartupDialog_(const StartupDialogQuestion& question) {
  auto pending = std::make_shared<StartupQuestion>();
  pending->cardId = newId_();
  pending->question = question;
  startupQuestion_ = pending;
  AskQuestion card;
  card.question = question.question.empty() ? startupDialogName(question.dialog) : question.question;
  card.options = question.options;
  cardController_().show(pending->cardId, {card});
  writeLog_(AgentLogLevel::info, "question",
            "Start-up dialog waits for the person: " + startupDialogName(question.dialog));
  return pending->answer.future();
}

base::Future<void> ClaudeAgentPlugin::answerQuestion(int step, const std::string& answer) {
  if (toolCardOpen_) {
    const std::optional<std::vector<std::string>> all = cardController_().recordStep(step, answer);
    if (all) return answerQuestions(*all);
    return base::makeReadyFuture();
  }
  if (step == 0) return answerPickerOption(answer);
  return base::makeReadyFuture();
}

bool ClaudeAgentPlugin::showQuestion(const std::vector<AskQuestion>& questions) {
  if (questions.empty()) return false;
  cardController_().show(newId_(), questions);
  pickerCardId_.clear();
  toolCardOpen_ = true;
  writeLog_(AgentLogLevel::info, "question",
            "tovik_ask_user: " + std::to_string(questions.size()) + " question(s)");
  return true;
}

base::Future<void> ClaudeAgentPlugin::answerQuestions(const std::vector<std::string>& answersGiven) {
  const std::vector<std::string> answers = answersGiven;
  std::string shown;
  for (const std::string& answer : answers) shown += (shown.empty() ? "" : " · ") + answer;
  const std::optional<std::vector<AskQuestion>> questions = cardController_().close(shown);
  const bool wasToolCard = toolCardOpen_;
  toolCardOpen_ = false;
  if (!questions || !wasToolCard) co_return;
  std::string quoted;
  for (const std::string& answer : answers) quoted += (quoted.empty() ? "\"" : ", \"") + answer + "\"";
  writeLog_(AgentLogLevel::info, "question", "tovik_ask_user answered: " + quoted);
  co_await deliverAnswer_(AskCardController::compose(*questions, answers));
}

base::Future<void> ClaudeAgentPlugin::toggleQuestionTick(int step, const std::string& option) {
  cardController_().toggleTick(step, option);
  return base::makeReadyFuture();
}

base::Future<void> ClaudeAgentPlugin::deliverAnswer_(std::string text) {
  if (state_.turnInProgress || modelStatus_ != AgentModelStatus::ready) {
    deliveredAnswer_ = std::move(text);
    co_return;
  }
  std::exception_ptr failure;
  try {
    co_await sendMessage(text);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  deliveredAnswer_ = std::move(text);
  std::string reason = "unknown error";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
  }
  writeLog_(AgentLogLevel::warning, "question", "Ответ не ушёл, оставлен в очереди: " + reason);
}

void ClaudeAgentPlugin::flushDeliveredAnswer_() {
  if (!deliveredAnswer_) return;
  std::string text = std::move(*deliveredAnswer_);
  deliveredAnswer_.reset();
  (void)deliverAnswer_(std::move(text));
}

void ClaudeAgentPlugin::showPlanCard_(const ClaudePlanExitedEvent& event) {
  writeLog_(AgentLogLevel::info, "plan", "Модель просит выйти из плана (" + event.toolUseId + ")");
  pendingPlanToolUseId_ = event.toolUseId;
  hiddenToolUseIds_.insert(event.toolUseId);
  AgentChatMessageOptions options;
  options.planProposal = std::make_shared<const AgentPlanProposal>(
      AgentPlanProposal{event.plan, !state_.projectPath.has_value(), std::nullopt});
  state_.messages.push_back(
      std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, "", options));
  publishMessages_();
}

void ClaudeAgentPlugin::resolvePlanCard_(bool approved) {
  pendingPlanToolUseId_.reset();
  for (auto message = state_.messages.rbegin(); message != state_.messages.rend(); ++message) {
    if (!(*message)->planProposal) continue;
    AgentChatMessageChanges changes;
    changes.planProposal = std::make_shared<const AgentPlanProposal>(
        (*message)->planProposal->copyWith(approved ? "approved" : "refined"));
    *message = (*message)->copyWith(std::move(changes));
    publishMessages_();
    break;
  }
  writeLog_(AgentLogLevel::info, "plan",
            std::string("План ") + (approved ? "одобрен" : "оставлен на доработку"));
}

void ClaudeAgentPlugin::decidePlan_(const std::string& decision) {
  for (auto message = state_.messages.rbegin(); message != state_.messages.rend(); ++message) {
    if ((*message)->planProposal && !(*message)->planProposal->decision) {
      AgentChatMessageChanges changes;
      changes.planProposal =
          std::make_shared<const AgentPlanProposal>((*message)->planProposal->copyWith(decision));
      *message = (*message)->copyWith(std::move(changes));
      publishMessages_();
      return;
    }
  }
}

base::Future<void> ClaudeAgentPlugin::approvePlan() {
  if (!state_.ptySession) co_return;
  decidePlan_("approved");
  // The plan menu's first option accepts the plan.
  KeyBytes keys(1, 13);
  if (pendingPicker_) {
    if (const std::optional<KeyBytes> first =
            planMenuKeystrokes(*pendingPicker_, pendingPicker_->options.front()))
      keys = *first;
    pendingPicker_.reset();
  }
  co_await state_.ptySession->sendKeys(keys, 120ms);
}

base::Future<void> ClaudeAgentPlugin::refinePlan(const std::string& feedbackGiven) {
  const std::string feedback = feedbackGiven;
  if (!state_.ptySession) co_return;
  decidePlan_("refined");
  ClaudePtySession* session = state_.ptySession.get();
  if (pendingPicker_) {
    // The menu's last option keeps planning.
    const std::optional<KeyBytes> keys = planMenuKeystrokes(*pendingPicker_, pendingPicker_->options.back());
    pendingPicker_.reset();
    if (keys) co_await session->sendKeys(*keys, 120ms);
  } else {
    session->writeBytes("\x1b");
  }
  // The feedback is the next turn, typed once the menu has left the screen.
  const auto deadline = base::EventLoop::current().now() + 5s;
  while (base::EventLoop::current().now() < deadline && state_.ptySession.get() == session && state_.screen &&
         extractPickerQuestion(state_.screen->screenLines())) {
    co_await loopDelay(40ms);
  }
  if (state_.turnInProgress) {
    state_.turnInProgress = false;
    if (state_.screen) state_.screen->endTurn();
  }
  co_await sendMessage(feedback);
}

bool ClaudeAgentPlugin::showProjectConsent(const AgentProjectConsent& consent) {
  AgentChatMessageOptions options;
  options.projectConsent = std::make_shared<const AgentProjectConsent>(consent);
  state_.messages.push_back(
      std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, "", options));
  publishMessages_();
  return true;
}

void ClaudeAgentPlugin::lockProjectConsent(const std::string& id, bool approved) {
  for (AgentChatMessagePtr& message : state_.messages) {
    if (!message->projectConsent || message->projectConsent->id != id) continue;
    AgentChatMessageChanges changes;
    changes.projectConsent = std::make_shared<const AgentProjectConsent>(
        message->projectConsent->copyWith(approved ? "approved" : "declined"));
    message = message->copyWith(std::move(changes));
    publishMessages_();
    return;
  }
}

}  // namespace tovik::agents
