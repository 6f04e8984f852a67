// Answers to a menu on the agent's screen, typed as keys: one option, several ticked options, or
// free text in the menu's own field. A card closes only once its answer has taken the menu away.
#include <algorithm>
#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/paste_text.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "base/async/lifetime.h"

namespace tovik::agents {

using namespace std::chrono_literals;

namespace {

int rowOf(const ScreenPicker& picker, const std::string& label) {
  return static_cast<int>(std::find(picker.options.begin(), picker.options.end(), label) -
                          picker.options.begin());
}

std::string joinedWithCommas(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
  return text;
}

// The submitter's two checks of whether an answer took the menu away; they only wait.
TuiPromptSubmitter answerGate() {
  TuiPromptSubmitter::Operations operations;
  operations.wait = [](base::Duration duration) { return loopDelay(duration); };
  return TuiPromptSubmitter(std::move(operations));
}

}  // namespace

base::Future<void> ClaudeAgentPlugin::answerPickerOption(const std::string& option) {
  if (dialogCard_) return answerDialog_(option);
  if (toolCardOpen_) return answerQuestion(0, option);
  if (trustedToolsCard_) return answerTrustedTools_(option);
  // Without the menu on screen, for a row it does not offer, or while an answer is still checked,
  // there is nothing to press.
  if (!pendingPicker_ || !state_.ptySession || !pendingPicker_->hasOption(option) || pickerAnswerInFlight_)
    return base::makeReadyFuture();
  return pickOption_(option);
}

base::Future<void> ClaudeAgentPlugin::pickOption_(std::string option) {
  const std::optional<ScreenPicker> shown = pickerOnScreen_(*pendingPicker_);
  if (!shown) {
    writeLog_(AgentLogLevel::warning, "question",
              "Picker answer \"" + option + "\": the menu is no longer on screen — nothing pressed");
    co_return;
  }
  const ScreenPicker picker = *shown;
  pendingPicker_.reset();
  const int target = rowOf(picker, option);
  writeLog_(AgentLogLevel::info, "ui",
            "Picker answer: \"" + option + "\" (row " + std::to_string(picker.cursor) + "→" +
                std::to_string(target) + ")");
  ClaudePtySession* session = state_.ptySession.get();
  pickerAnswerInFlight_ = true;
  const int goneBefore = pickerGoneCount_;
  co_await navigatePicker_(picker.cursor, target);
  if (state_.ptySession.get() == session) session->enter();
  base::Future<void> committed = commitWhenAnswered_(option, picker, goneBefore);
  co_await committed;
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

bool ClaudeAgentPlugin::pickerStillUp_(const std::string& key, int goneBefore) const {
  // Once the menu has left, one with the same question is the agent's next one.
  if (pickerGoneCount_ != goneBefore || !state_.screen) return false;
  const std::optional<ScreenPicker> shown = extractPickerQuestion(state_.screen->screenLines());
  return shown && shown->key() == key;
}

base::Future<void> ClaudeAgentPlugin::commitWhenAnswered_(std::string answer, ScreenPicker answered,
                                                          int goneBefore) {
  const base::LifetimeToken alive = alive_.token();
  ClaudePtySession* session = state_.ptySession.get();
  const std::string key = answered.key();
  const int previousReply = currentReplyIndex_;
  const bool replyOpened = openReplyBelowCard_();
  // The gate lives in this frame: its check runs on after this call returns.
  TuiPromptSubmitter gate = answerGate();
  base::Future<bool> check = gate.pickerAnswerLanded(
      [this, alive, key, goneBefore] { return alive.alive() && pickerStillUp_(key, goneBefore); });
  const bool landed = co_await check;
  if (alive.ended()) co_return;
  pickerAnswerInFlight_ = false;
  if (state_.ptySession.get() != session) co_return;
  if (!landed) {
    writeLog_(AgentLogLevel::warning, "question",
              "Picker answer \"" + answer + "\" did not land — the menu is still on screen");
    if (replyOpened) dropEmptyReply_(previousReply);
    // The card stays unanswered and the menu pending, so the person can answer again.
    const std::optional<ScreenPicker> shown =
        state_.screen ? extractPickerQuestion(state_.screen->screenLines()) : std::nullopt;
    pendingPicker_ = shown && shown->key() == key ? *shown : answered;
    lastPickerKey_ = key;
    co_return;
  }
  commitPickerAnswer_(answer);
  // A menu reported while the answer was checked, and still up, gets its card now.
  const std::optional<ScreenPicker> shown =
      state_.screen ? extractPickerQuestion(state_.screen->screenLines()) : std::nullopt;
  if (pendingPicker_ && shown && shown->key() == pendingPicker_->key()) {
    const ScreenPicker next = *pendingPicker_;
    onPicker_(next);
    co_return;
  }
  pendingPicker_.reset();
  // What the person wrote while the menu was up goes now that it has gone.
  (void)typeQueuedAnswer_();
}

std::optional<ScreenPicker> ClaudeAgentPlugin::pickerOnScreen_(const ScreenPicker& expected) const {
  // The keys follow the menu as the screen shows it at this moment, with no dialog over it.
  if (!state_.screen) return std::nullopt;
  const std::vector<std::string> lines = state_.screen->screenLines();
  const std::optional<ScreenPicker> shown = extractPickerQuestion(lines);
  if (!shown || shown->key() != expected.key() || dialogOnScreen(lines)) return std::nullopt;
  return shown;
}

base::Future<void> ClaudeAgentPlugin::answerPickerMultiSelect(const std::vector<std::string>& chosen) {
  const std::vector<std::string> labels = chosen;
  const std::string all = joinedWithCommas(labels);
  if (toolCardOpen_) {
    co_await answerQuestion(0, all);
    co_return;
  }
  if (pickerAnswerInFlight_) co_return;
  if (!pendingPicker_ || !state_.ptySession || dialogCard_) {
    co_await sendMessage(all);
    co_return;
  }
  const std::optional<ScreenPicker> shown = pickerOnScreen_(*pendingPicker_);
  if (!shown) {
    writeLog_(AgentLogLevel::warning, "question",
              "Picker multi-select \"" + all + "\": the menu is no longer on screen — nothing pressed");
    co_return;
  }
  const ScreenPicker picker = *shown;
  pendingPicker_.reset();
  writeLog_(AgentLogLevel::info, "ui", "Picker multi-select: " + all);
  ClaudePtySession* session = state_.ptySession.get();
  pickerAnswerInFlight_ = true;
  const int goneBefore = pickerGoneCount_;
  // Each chosen row is ticked where the selection stands, then the list is handed in.
  int row = picker.cursor;
  for (const std::string& label : labels) {
    if (!picker.hasOption(label)) continue;
    co_await navigatePicker_(row, rowOf(picker, label));
    row = rowOf(picker, label);
    if (state_.ptySession.get() != session) break;
    session->writeBytes("\r");
    co_await loopDelay(100ms);
  }
  if (picker.hasOption("Submit")) {
    const int submitRow = rowOf(picker, "Submit");
    co_await navigatePicker_(row, submitRow);
  } else if (state_.ptySession.get() == session) {
    session->writeBytes("\x1b[C");
    co_await loopDelay(100ms);
  }
  if (state_.ptySession.get() == session) session->enter();
  const std::string committedAnswer = labels.empty() ? "—" : all;
  base::Future<void> committed = commitWhenAnswered_(committedAnswer, picker, goneBefore);
  co_await committed;
}

base::Future<void> ClaudeAgentPlugin::answerPickerText(const std::string& textGiven) {
  const std::string text = textGiven;
  if (toolCardOpen_) {
    co_await answerQuestion(0, text);
    co_return;
  }
  if (pendingPicker_ && state_.ptySession && !dialogCard_ && !pickerAnswerInFlight_ &&
      (pendingPicker_->hasOption("Type something.") || pendingPicker_->hasOption("Type something"))) {
    co_await typeIntoFreeTextField_(text);
    co_return;
  }
  if (pendingPicker_ || dialogCard_ || pickerAnswerInFlight_) {
    // Typed into a menu the text would pick options: it waits until the menu has gone.
    queuedAnswer_ = text;
    writeLog_(AgentLogLevel::info, "question", "Answer kept until the menu on screen has gone");
    co_return;
  }
  co_await sendMessage(text);
}

base::Future<void> ClaudeAgentPlugin::typeIntoFreeTextField_(std::string given) {
  const base::LifetimeToken alive = alive_.token();
  const std::optional<ScreenPicker> shown = pickerOnScreen_(*pendingPicker_);
  if (!shown) {
    writeLog_(AgentLogLevel::warning, "question",
              "Picker free-text \"" + given + "\": the menu is no longer on screen — nothing pressed");
    co_return;
  }
  const ScreenPicker picker = *shown;
  pendingPicker_.reset();
  // Typed as keys into the field: no control character of it acts as one, and it stays one line.
  std::string text = pasteSafeText(given);
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\t', ' ');
  writeLog_(AgentLogLevel::info, "ui", "Picker free-text: \"" + text + "\"");
  const std::string row = picker.hasOption("Type something.") ? "Type something." : "Type something";
  ClaudePtySession* session = state_.ptySession.get();
  pickerAnswerInFlight_ = freeTextInFlight_ = true;
  co_await navigatePicker_(picker.cursor, rowOf(picker, row));
  if (state_.ptySession.get() == session) session->enter();
  // The text is typed only once the menu has given way to the field, never into the menu.
  TuiPromptSubmitter gate = answerGate();
  base::Future<bool> opened = gate.pickerFieldOpened([this, alive, session] {
    return alive.alive() && state_.ptySession.get() == session && state_.screen &&
           extractPickerQuestion(state_.screen->screenLines()).has_value();
  });
  const bool fieldOpened = co_await opened;
  if (alive.ended()) co_return;
  freeTextInFlight_ = false;
  if (state_.ptySession.get() != session) {
    pickerAnswerInFlight_ = false;
    co_return;
  }
  if (!fieldOpened) {
    pickerAnswerInFlight_ = false;
    writeLog_(AgentLogLevel::warning, "question",
              "Free-text field did not open for \"" + text +
                  "\" — the menu is still on screen; not typing, so the text cannot land in the composer and "
                  "interrupt the turn");
    pendingPicker_ = picker;
    lastPickerKey_ = picker.key();
    co_return;
  }
  // The menu has given way to its field; its redraws while it was left are no menu now.
  pendingPicker_.reset();
  // What came in its place may be a dialog, which takes no text.
  const auto dialogUp = [this] { return !state_.screen || dialogOnScreen(state_.screen->screenLines()); };
  if (dialogUp()) {
    pickerAnswerInFlight_ = false;
    writeLog_(AgentLogLevel::warning, "question",
              "A dialog came in place of the free-text field — not typing");
    co_return;
  }
  const int goneBefore = pickerGoneCount_;
  session->writeText(text);
  co_await loopDelay(80ms);
  if (alive.ended()) co_return;
  if (state_.ptySession.get() == session && !dialogUp()) session->enter();
  base::Future<void> committed = commitWhenAnswered_(text, picker, goneBefore);
  co_await committed;
}

bool ClaudeAgentPlugin::openReplyBelowCard_() {
  if (pickerCardId_.empty() || !state_.turnInProgress) return false;
  // What the agent does after the answer arrives while the answer is checked: below the card.
  state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, ""));
  currentReplyIndex_ = static_cast<int>(state_.messages.size()) - 1;
  publishMessages_();
  return true;
}

void ClaudeAgentPlugin::dropEmptyReply_(int previousReply) {
  if (currentReplyIndex_ != static_cast<int>(state_.messages.size()) - 1 || currentReplyIndex_ < 0) return;
  const AgentChatMessage& reply = *state_.messages.back();
  if (!reply.text.empty() || (reply.blocks && !reply.blocks->empty())) return;
  state_.messages.pop_back();
  currentReplyIndex_ = previousReply;
  publishMessages_();
}

void ClaudeAgentPlugin::commitPickerAnswer_(const std::string& answer) {
  if (pickerCardId_.empty()) return;
  cardController_().close(answer);
  pickerCardId_.clear();
  // The form's review screen may now be handed in.
  if (state_.turnInProgress) formAnsweredInTurn_ = true;
}

}  // namespace tovik::agents
