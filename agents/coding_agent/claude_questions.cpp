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
  if (!state_.turnInProgress) {
    state_.turnEndedOnIdle = false;
    state_.turnInProgress = true;
    if (state_.screen) state_.screen->beginTurn();
    writeLog_(AgentLogLevel::info, "turn", "OPEN (a question is waiting)");
  }
  pendingPicker_ = picker;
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
  lastPickerKey_.clear();
  // The menu gave way to its free-text field: the card waits for the typed answer.
  if (freeTextInFlight_) return;
  if (pendingPicker_) {
    pendingPicker_.reset();
    if (!pickerCardId_.empty()) cardController_().close("—");
    pickerCardId_.clear();
  }
  if (!queuedAnswer_ || !state_.ptySession) return;
  const std::string answer = std::move(*queuedAnswer_);
  queuedAnswer_.reset();
  writeLog_(AgentLogLevel::info, "question", "Typing the answer kept while the menu was up");
  state_.ptySession->writeText("\x1b[200~" + answer + "\x1b[201~");
  (void)state_.ptySession->sendKeys(KeyBytes(1, 13), 120ms);
}

base::Future<void> ClaudeAgentPlugin::answerPickerText(const std::string& text) {
  if (toolCardOpen_) {
    co_await answerQuestion(0, text);
    co_return;
  }
  if (pendingPicker_ && state_.ptySession && !startupQuestion_ &&
      (pendingPicker_->hasOption("Type something.") || pendingPicker_->hasOption("Type something"))) {
    co_await typeIntoFreeTextField_(text);
    co_return;
  }
  if (pendingPicker_ || startupQuestion_) {
    // Typed into a menu the text would pick options: it waits until the menu has gone.
    queuedAnswer_ = text;
    writeLog_(AgentLogLevel::info, "question", "Answer kept until the menu on screen has gone");
    co_return;
  }
  co_await sendMessage(text);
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
  writeLog_(AgentLogLevel::info, "question", "Start-up dialog waits for the person: " + startupDialogName(question.dialog));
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

base::Future<void> ClaudeAgentPlugin::answerPickerOption(const std::string& option) {
  if (toolCardOpen_) return answerQuestion(0, option);
  if (!startupQuestion_ && pendingPicker_ && state_.ptySession) {
    const std::optional<KeyBytes> keys = planMenuKeystrokes(*pendingPicker_, option);
    if (!keys) return answerPickerText(option);
    writeLog_(AgentLogLevel::info, "ui", "Picker answer: \"" + option + "\"");
    pendingPicker_.reset();
    commitPickerAnswer_(option);
    return state_.ptySession->sendKeys(*keys, 120ms);
  }
  if (!startupQuestion_) return sendMessage(option);
  std::shared_ptr<StartupQuestion> pending = std::move(startupQuestion_);
  startupQuestion_.reset();
  const std::vector<std::string>& options = pending->question.options;
  const auto found = std::find(options.begin(), options.end(), option);
  cardController_().close(option);
  pending->answer.setValue(found == options.end() ? std::nullopt
                                                  : std::optional<int>(static_cast<int>(found - options.begin())));
  return base::makeReadyFuture();
}

base::Future<void> ClaudeAgentPlugin::navigatePicker_(int from, int to) {
  ClaudePtySession* session = state_.ptySession.get();
  const KeyBytes step = to < from ? KeyBytes{27, 91, 65} : KeyBytes{27, 91, 66};
  for (int moved = 0; moved < std::abs(to - from); ++moved) {
    if (state_.ptySession.get() != session) co_return;
    session->writeBytes(std::string(step.begin(), step.end()));
    co_await loopDelay(80ms);
  }
  co_await loopDelay(80ms);
}

base::Future<void> ClaudeAgentPlugin::answerPickerMultiSelect(const std::vector<std::string>& labels) {
  const std::string joined = [&labels] {
    std::string text;
    for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
    return text;
  }();
  if (toolCardOpen_) {
    co_await answerQuestion(0, joined);
    co_return;
  }
  if (!pendingPicker_ || !state_.ptySession || startupQuestion_) {
    co_await sendMessage(joined);
    co_return;
  }
  const ScreenPicker picker = *pendingPicker_;
  pendingPicker_.reset();
  writeLog_(AgentLogLevel::info, "ui", "Picker multi-select: " + joined);
  ClaudePtySession* session = state_.ptySession.get();
  const auto rowOf = [&picker](const std::string& label) {
    return static_cast<int>(std::find(picker.options.begin(), picker.options.end(), label) - picker.options.begin());
  };
  // Each chosen row is ticked where the selection stands, then the list is handed in.
  int row = picker.cursor;
  for (const std::string& label : labels) {
    if (!picker.hasOption(label)) continue;
    co_await navigatePicker_(row, rowOf(label));
    row = rowOf(label);
    if (state_.ptySession.get() != session) co_return;
    session->writeBytes("\r");
    co_await loopDelay(100ms);
  }
  if (picker.hasOption("Submit")) {
    co_await navigatePicker_(row, rowOf("Submit"));
  } else if (state_.ptySession.get() == session) {
    session->writeBytes("\x1b[C");
    co_await loopDelay(100ms);
  }
  if (state_.ptySession.get() != session) co_return;
  session->enter();
  commitPickerAnswer_(labels.empty() ? "—" : joined);
}

base::Future<void> ClaudeAgentPlugin::typeIntoFreeTextField_(std::string text) {
  const ScreenPicker picker = *pendingPicker_;
  pendingPicker_.reset();
  writeLog_(AgentLogLevel::info, "ui", "Picker free-text: \"" + text + "\"");
  const std::string row = picker.hasOption("Type something.") ? "Type something." : "Type something";
  const int target =
      static_cast<int>(std::find(picker.options.begin(), picker.options.end(), row) - picker.options.begin());
  ClaudePtySession* session = state_.ptySession.get();
  freeTextInFlight_ = true;
  co_await navigatePicker_(picker.cursor, target);
  if (state_.ptySession.get() == session) session->enter();
  // The text is typed only once the menu has given way to the field, never into the menu.
  TuiPromptSubmitter::Operations gate;
  gate.wait = [](base::Duration duration) { return loopDelay(duration); };
  gate.screenLines = [this] { return state_.screen ? state_.screen->screenLines() : std::vector<std::string>{}; };
  base::Future<bool> opened = TuiPromptSubmitter(std::move(gate)).pickerFieldOpened([this, session] {
    return state_.ptySession.get() == session && state_.screen &&
           extractPickerQuestion(state_.screen->screenLines()).has_value();
  });
  const bool fieldOpened = co_await opened;
  freeTextInFlight_ = false;
  if (state_.ptySession.get() != session) co_return;
  if (!fieldOpened) {
    writeLog_(AgentLogLevel::warning, "question",
              "Free-text field did not open for \"" + text +
                  "\" — the menu is still on screen; not typing, so the text cannot land in the composer and "
                  "interrupt the turn");
    pendingPicker_ = picker;
    co_return;
  }
  commitPickerAnswer_(text);
  session->writeText(text);
  co_await loopDelay(80ms);
  if (state_.ptySession.get() == session) session->enter();
}

void ClaudeAgentPlugin::commitPickerAnswer_(const std::string& answer) {
  if (pickerCardId_.empty()) return;
  cardController_().close(answer);
  pickerCardId_.clear();
  // The rest of the turn shows below the answered question.
  if (!state_.turnInProgress) return;
  state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, ""));
  currentReplyIndex_ = static_cast<int>(state_.messages.size()) - 1;
  publishMessages_();
}

bool ClaudeAgentPlugin::showQuestion(const std::vector<AskQuestion>& questions) {
  if (questions.empty()) return false;
  cardController_().show(newId_(), questions);
  pickerCardId_.clear();
  toolCardOpen_ = true;
  writeLog_(AgentLogLevel::info, "question", "tovik_ask_user: " + std::to_string(questions.size()) + " question(s)");
  return true;
}

base::Future<void> ClaudeAgentPlugin::answerQuestions(const std::vector<std::string>& answers) {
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

void ClaudeAgentPlugin::decidePlan_(const std::string& decision) {
  for (auto message = state_.messages.rbegin(); message != state_.messages.rend(); ++message) {
    if ((*message)->planProposal && !(*message)->planProposal->decision) {
      AgentChatMessageChanges changes;
      changes.planProposal = std::make_shared<const AgentPlanProposal>((*message)->planProposal->copyWith(decision));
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
    if (const std::optional<KeyBytes> first = planMenuKeystrokes(*pendingPicker_, pendingPicker_->options.front())) keys = *first;
    pendingPicker_.reset();
  }
  co_await state_.ptySession->sendKeys(keys, 120ms);
}

base::Future<void> ClaudeAgentPlugin::refinePlan(const std::string& feedback) {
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
  state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, "", options));
  publishMessages_();
  return true;
}

void ClaudeAgentPlugin::lockProjectConsent(const std::string& id, bool approved) {
  for (AgentChatMessagePtr& message : state_.messages) {
    if (!message->projectConsent || message->projectConsent->id != id) continue;
    AgentChatMessageChanges changes;
    changes.projectConsent =
        std::make_shared<const AgentProjectConsent>(message->projectConsent->copyWith(approved ? "approved" : "declined"));
    message = message->copyWith(std::move(changes));
    publishMessages_();
    return;
  }
}

}  // namespace tovik::agents
