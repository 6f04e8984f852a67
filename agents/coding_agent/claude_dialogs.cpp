// Dialogs on the agent's screen (trusting a folder, using a project's MCP server, running without
// permission checks), at any time of a session: each waits for the person's card, and its answer's
// keys are worked out from the dialog as the screen shows it when the person answers.
#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "base/async/lifetime.h"

namespace tovik::agents {

using namespace std::chrono_literals;

void ClaudeAgentPlugin::onDialog_(const BoxedDialog& dialog) {
  // Redraws while an answer is checked are the answered dialog, looked at once the check is done.
  if (dialogAnswerInFlight_) return;
  // The confirmation of a model switch the person chose is answered by the switch itself.
  if (modelSwitchInFlight_ &&
      squeezeWhitespace(lowerScreenText(dialog.key())).find("switchmodel?") != std::string::npos)
    return;
  if (dialogCard_ && dialogCard_->dialog.key() == dialog.key()) {
    dialogCard_->dialog = dialog;
    return;
  }
  // A card that waits for the person (the project's trusted tools, the agent's question tool) is
  // not taken away: the dialog is asked once that card is answered.
  if (trustedToolsCard_ || toolCardOpen_) {
    if (dialogWaitingKey_ != dialog.key())
      writeLog_(AgentLogLevel::info, "question", "The agent's dialog waits until the open card is answered");
    dialogWaitingKey_ = dialog.key();
    return;
  }
  dialogWaitingKey_.clear();
  // A menu of the turn gave way to the dialog on screen: its card goes with it.
  pickerCardId_.clear();
  dialogCard_ = DialogCard{newId_(), dialog};
  AskQuestion question;
  question.question = dialog.cardQuestion();
  question.options = dialog.options;
  cardController_().show(dialogCard_->cardId, {question});
  const std::optional<ClaudeStartupDialog> kind = dialog.kind();
  writeLog_(AgentLogLevel::info, "question",
            "The agent's dialog waits for the person: " + (kind ? startupDialogName(*kind) + " — " : "") +
                dialog.title);
}

void ClaudeAgentPlugin::askWaitingDialog_() {
  if (dialogWaitingKey_.empty() || !state_.screen) return;
  dialogWaitingKey_.clear();
  if (const std::optional<BoxedDialog> shown = extractBoxedDialog(state_.screen->screenLines())) onDialog_(*shown);
}

void ClaudeAgentPlugin::onDialogGone_() {
  dialogWaitingKey_.clear();
  if (dialogAnswerInFlight_ || !dialogCard_) return;
  cardController_().close("—");
  dialogCard_.reset();
  writeLog_(AgentLogLevel::info, "question", "The agent's dialog left the screen unanswered");
}

base::Future<void> ClaudeAgentPlugin::answerDialog_(std::string option) {
  const DialogCard card = *dialogCard_;
  const base::LifetimeToken alive = alive_.token();
  ClaudePtySession* session = state_.ptySession.get();
  const std::optional<BoxedDialog> shown =
      session && state_.screen ? extractBoxedDialog(state_.screen->screenLines()) : std::nullopt;
  if (!shown || shown->key() != card.dialog.key()) {
    writeLog_(AgentLogLevel::warning, "question",
              "Dialog answer \"" + option + "\": the dialog is no longer on screen — nothing pressed");
    co_return;
  }
  const std::optional<KeyBytes> keys = dialogKeysFor(*shown, option);
  if (!keys) {
    writeLog_(AgentLogLevel::warning, "question",
              "Dialog answer \"" + option + "\": " +
                  (shown->cursor < 0 ? "no row shows the selection mark" : "the dialog offers no such row") +
                  " — nothing pressed");
    co_return;
  }
  writeLog_(AgentLogLevel::info, "ui",
            "Dialog answer: \"" + option + "\" (row " + std::to_string(shown->cursor) + ")");
  cardController_().close(option);
  dialogCard_.reset();
  dialogAnswerInFlight_ = true;
  base::Future<void> pressed = session->sendKeys(*keys, 80ms);
  co_await pressed;
  base::Future<void> settled = loopDelay(700ms);
  co_await settled;
  if (alive.ended()) co_return;
  dialogAnswerInFlight_ = false;
  if (state_.ptySession.get() != session || !state_.screen) co_return;
  const std::optional<BoxedDialog> after = extractBoxedDialog(state_.screen->screenLines());
  if (!after) co_return;
  // Keys the agent dropped leave the dialog up, and a next dialog may have come meanwhile: either
  // is asked now.
  if (after->key() == card.dialog.key())
    writeLog_(AgentLogLevel::warning, "question",
              "Dialog answer \"" + option + "\" did not land — the dialog is still on screen");
  onDialog_(*after);
}

void ClaudeAgentPlugin::forgetScreenQuestions_() {
  if (dialogCard_ || toolCardOpen_ || !pickerCardId_.empty()) cardController_().close("—");
  dialogCard_.reset();
  dialogWaitingKey_.clear();
  dialogAnswerInFlight_ = false;
  toolCardOpen_ = false;
  pendingPicker_.reset();
  pickerCardId_.clear();
  lastPickerKey_.clear();
  pickerAnswerInFlight_ = false;
  freeTextInFlight_ = false;
  queuedAnswer_.reset();
  deliveredAnswer_.reset();
  pendingPlanToolUseId_.reset();
  formAnsweredInTurn_ = false;
}

void ClaudeAgentPlugin::forgetProjectState_() {
  forgetScreenQuestions_();
  if (trustedToolsCard_) cardController_().close("—");
  trustedToolsCard_.reset();
}

}  // namespace tovik::agents
