// Questions on the agent's screen: menus of a turn and the plan menu, answered from the chat's
// cards, and the editor's own question cards.
#include <algorithm>
#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/coding_agent/startup_dialogs.h"
#include "base/async/lifetime.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

using namespace std::chrono_literals;

static bool isPlanMenuOnScreen(const ScreenPicker& picker) {
  const std::string question = lowerScreenText(picker.question);
  return question.find("would you like to proceed?") != std::string::npos ||
         question.find("ready to code?") != std::string::npos;
}

// The review screen of the agent's question form: its own question above its numbered rows.
static bool isReviewScreen(const ScreenPicker& picker) {
  return lowerScreenText(picker.question).find("ready to submit your answers") != std::string::npos;
}

void ClaudeAgentPlugin::onPicker_(const ScreenPicker& picker) {
  // A dialog has its own card, and the plan menu is answered from the plan's card.
  if (dialogCard_) return;
  if (isReviewScreen(picker) && submitReview_()) return;
  // While a plan waits, every menu on screen is answered from the plan's card, never its own.
  if (isPlanMenuOnScreen(picker) || pendingPlanToolUseId_) {
    pendingPicker_ = picker;
    pickerCardId_.clear();
    return;
  }
  pendingPicker_ = picker;
  // While an answer is checked its card stays as it is; a menu that came meanwhile gets its card
  // once the check is done.
  if (pickerAnswerInFlight_) return;
  if (!state_.turnInProgress) {
    // A question after Stop opens a turn of its own, whose text is taken again.
    replyStopped_ = false;
    state_.turnEndedOnIdle = false;
    state_.turnInProgress = true;
    beginScreenTurn_();
    writeLog_(AgentLogLevel::info, "turn", "OPEN (a question is waiting)");
  }
  // The same menu again (its selection moved while it was answered, or it was redrawn): the
  // card stays. A question-tool card stays open beside a menu.
  if (picker.key() == lastPickerKey_ || toolCardOpen_) return;
  lastPickerKey_ = picker.key();
  pickerCardId_ = newId_();
  trustedToolsCard_.reset();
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
  if (!pickerAnswerInFlight_) (void)typeQueuedAnswer_();
}

base::Future<void> ClaudeAgentPlugin::typeQueuedAnswer_() {
  if (!queuedAnswer_ || !state_.ptySession) co_return;
  const std::string answer = std::move(*queuedAnswer_);
  queuedAnswer_.reset();
  writeLog_(AgentLogLevel::info, "question", "Typing the answer kept while the menu was up");
  // Nothing reaches the agent unseen: the card closed without it, so the chat shows it as the
  // person's own message.
  state_.messages.push_back(
      std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::user, answer));
  publishMessages_();
  const base::LifetimeToken alive = alive_.token();
  // Like a prompt: only into the input box, as one safe paste.
  base::Future<TuiSubmitOutcome> submitted = submitPrompt_(answer);
  const TuiSubmitOutcome outcome = co_await submitted;
  if (alive.alive() && outcome != TuiSubmitOutcome::submitted)
    writeLog_(AgentLogLevel::warning, "question", "The kept answer did not reach the input box");
}

bool ClaudeAgentPlugin::submitReview_() {
  // Only a form whose questions the studio put to the person and answered is handed in; the
  // phrase alone, in a tool's output say, presses nothing.
  if (!formAnsweredInTurn_ || !state_.turnInProgress || !state_.ptySession || !state_.screen) return false;
  const std::optional<ScreenPicker> shown = extractPickerQuestion(state_.screen->screenLines());
  if (!shown || !isReviewScreen(*shown) || dialogOnScreen(state_.screen->screenLines())) return false;
  const auto submit = std::find_if(shown->options.begin(), shown->options.end(),
                                   [](const std::string& label) { return label.rfind("Submit", 0) == 0; });
  if (submit == shown->options.end()) return false;
  const std::optional<KeyBytes> keys = planMenuKeystrokes(*shown, *submit);
  if (!keys) return false;
  writeLog_(AgentLogLevel::info, "question", "AskUserQuestion: auto-submit review");
  formAnsweredInTurn_ = false;
  (void)state_.ptySession->sendKeys(*keys, 120ms);
  return true;
}

base::Future<void> ClaudeAgentPlugin::answerQuestion(int step, const std::string& answer) {
  if (toolCardOpen_ && !dialogCard_) {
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
  // The new card took the place of any other; a dialog still on screen asks again when it moves.
  pickerCardId_.clear();
  dialogCard_.reset();
  trustedToolsCard_.reset();
  toolCardOpen_ = true;
  writeLog_(AgentLogLevel::info, "question",
            "tovik_ask_user: " + std::to_string(questions.size()) + " question(s)");
  return true;
}

base::Future<void> ClaudeAgentPlugin::answerQuestions(const std::vector<std::string>& given) {
  const std::vector<std::string> answers = given;
  // The chat answers every card as a group; the card of a question on the agent's screen (a
  // dialog, a menu) or of the project's trusted tools has one question, answered by its keys.
  if (!toolCardOpen_) {
    if (answers.size() != 1) co_return;
    const std::string& answer = answers.front();
    const auto offered = [&answer](const std::vector<std::string>& options) {
      return std::find(options.begin(), options.end(), answer) != options.end();
    };
    // A row of the question is picked; anything else is the person's own words.
    const bool option = trustedToolsCard_ || (dialogCard_ && offered(dialogCard_->dialog.options)) ||
                        (!dialogCard_ && pendingPicker_ && pendingPicker_->hasOption(answer));
    base::Future<void> answered = option ? answerPickerOption(answer) : answerPickerText(answer);
    co_await answered;
    co_return;
  }
  std::string shown;
  for (const std::string& answer : answers) shown += (shown.empty() ? "" : " · ") + answer;
  const std::optional<std::vector<AskQuestion>> questions = cardController_().close(shown);
  const bool wasToolCard = toolCardOpen_;
  toolCardOpen_ = false;
  askWaitingDialog_();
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

std::optional<ScreenPicker> ClaudeAgentPlugin::planMenuShown_() const {
  if (!state_.ptySession || !state_.screen) return std::nullopt;
  const std::vector<std::string> lines = state_.screen->screenLines();
  std::optional<ScreenPicker> menu = extractPickerQuestion(lines);
  if (!menu || !isPlanMenuOnScreen(*menu) || dialogOnScreen(lines)) return std::nullopt;
  return menu;
}

base::Future<std::optional<ScreenPicker>> ClaudeAgentPlugin::awaitPlanMenu_() {
  // The plan's card comes with the agent's record and its menu a moment later on the screen:
  // a decision made in between waits for the menu instead of being lost.
  const base::LifetimeToken alive = alive_.token();
  const auto deadline = base::EventLoop::current().now() + 10s;
  std::optional<ScreenPicker> menu = planMenuShown_();
  while (!menu && pendingPlanToolUseId_ && state_.ptySession && base::EventLoop::current().now() < deadline) {
    co_await loopDelay(50ms);
    if (alive.ended()) co_return std::nullopt;
    menu = planMenuShown_();
  }
  co_return menu;
}

base::Future<bool> ClaudeAgentPlugin::answerPlanMenu_(std::string label) {
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::optional<ScreenPicker>> shown = awaitPlanMenu_();
  const std::optional<ScreenPicker> menu = co_await shown;
  if (alive.ended()) co_return false;
  if (!menu) {
    writeLog_(AgentLogLevel::warning, "plan", "Меню выхода из плана не на экране — нажимать нечего");
    co_return false;
  }
  if (!menu->hasOption(label)) {
    std::string offered;
    for (const std::string& option : menu->options) offered += (offered.empty() ? "" : " | ") + option;
    writeLog_(AgentLogLevel::warning, "plan", "В меню нет строки \"" + label + "\" (есть: " + offered + ")");
    co_return false;
  }
  ClaudePtySession* session = state_.ptySession.get();
  pendingPicker_.reset();
  const int row =
      static_cast<int>(std::find(menu->options.begin(), menu->options.end(), label) - menu->options.begin());
  base::Future<void> moved = navigatePicker_(menu->cursor, row);
  co_await moved;
  if (state_.ptySession.get() != session) co_return false;
  session->enter();
  co_await loopDelay(80ms);
  co_return true;
}

base::Future<void> ClaudeAgentPlugin::approvePlan() {
  base::Future<bool> answered = answerPlanMenu_("Yes, and use auto mode");
  const bool pressed = co_await answered;
  if (pressed) decidePlan_("approved");
}

base::Future<void> ClaudeAgentPlugin::refinePlan(const std::string& feedback) {
  const std::string text = feedback;
  ClaudePtySession* session = state_.ptySession.get();
  base::Future<bool> answered = answerPlanMenu_("Tell Claude what to change");
  const bool pressed = co_await answered;
  if (!pressed) co_return;
  decidePlan_("refined");
  if (base::trim(text).empty()) co_return;
  // The feedback is the next turn, typed once the menu has left the screen.
  const auto deadline = base::EventLoop::current().now() + 5s;
  while (base::EventLoop::current().now() < deadline && state_.ptySession.get() == session && state_.screen &&
         extractPickerQuestion(state_.screen->screenLines())) {
    co_await loopDelay(40ms);
  }
  if (state_.turnInProgress) {
    state_.turnInProgress = false;
    endScreenTurn_();
  }
  co_await sendMessage(text);
}

bool ClaudeAgentPlugin::showProjectConsent(const AgentProjectConsent& consent) {
  AgentChatMessageOptions options;
  options.projectConsent = std::make_shared<const AgentProjectConsent>(consent);
  state_.messages.push_back(
      std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, "", options));
  publishMessages_();
  writeLog_(AgentLogLevel::info, "consent", "project consent asked: " + consent.act + " " + consent.path.value_or(""));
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
