/*
 * Every chunk of terminal output is written to a virtual screen, which is then read afresh as a
 * whole; listeners hear only what differs from the last reading. Working, status, mode and
 * submit-prompt changes go out at once, while menus, dialogs and shortened answers must first
 * outlast a timer. The timers work on the members that feed() fills, so each checks that its
 * candidate still exists before publishing.
 */
#include "agents/coding_agent/claude_tui_text_streamer.h"

#include <chrono>

#include "agents/coding_agent/screen_readers.h"
#include "base/text/utf8.h"

namespace tovik::agents {

void ClaudeTuiTextStreamer::publish_(ClaudeTuiEvent event) {
  if (!events_.isClosed()) events_.add(event);
}

// The decoder keeps its own state between calls, so chunks must come in order. All checks share
// one reading of the screen, and the working flag is settled before the answer is judged.
void ClaudeTuiTextStreamer::feed(const std::string& bytes) {
  screen_.write(decoder_.decode(bytes));
  const std::vector<std::string> lines = screen_.lines();
  const bool review = isSubmitPrompt(lines);
  if (review && !onReviewScreen_) publish_(ClaudeSubmitPromptEvent{});
  onReviewScreen_ = review;
  const bool working = screenIsWorking(lines);
  if (working != working_) {
    working_ = working;
    publish_(working ? ClaudeTuiEvent(ClaudeWorkingEvent{}) : ClaudeTuiEvent(ClaudeIdleEvent{}));
  }
  if (std::optional<std::string> status = extractStatus(lines); status && status != lastStatus_) {
    lastStatus_ = status;
    publish_(ClaudeStatusEvent{*status, std::nullopt, std::nullopt});
  }
  if (std::optional<std::string> mode = extractPermissionMode(lines); mode && mode != lastMode_) {
    lastMode_ = mode;
    publish_(ClaudePermissionModeEvent{*mode});
  }
  const std::optional<BoxedDialog> dialog = extractBoxedDialog(lines);
  watchDialog(dialog);
  // Under a dialog its numbered rows are no menu of the turn.
  watchPicker(dialog ? std::vector<std::string>{} : lines);
  if (std::optional<std::string> answer = extractAssistantText(lines))
    considerAnswer(std::move(*answer),
                   working || review || dialog || extractPickerQuestion(lines).has_value());
}

// Runs of blanks shrink to one space, so a redraw with other spacing is no new answer: "a", space,
// tab, "b" becomes "a b". Line breaks stay.
void ClaudeTuiTextStreamer::considerAnswer(std::string text, bool busy) {
  std::string squeezed;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed += blank ? ' ' : c;
  }
  if (squeezed == lastAnswer_) {
    shorterAnswer_.reset();
    shorterAnswerTimer_.cancel();
    return;
  }
  // A shorter text may be a half-drawn screen, so it waits 100 ms. After "Hello world" (11 units),
  // "Hello" (5) waits, while "Hello world!" (12) is published at once and drops the waiting one.
  if (base::utf16Length(squeezed) < base::utf16Length(lastAnswer_)) {
    shorterAnswer_ = std::make_pair(std::move(squeezed), busy);
    shorterAnswerTimer_ = base::Timer(std::chrono::milliseconds(100), [this] {
      if (!shorterAnswer_) return;
      const auto [shorter, wasBusy] = std::move(*shorterAnswer_);
      shorterAnswer_.reset();
      if (shorter != lastAnswer_) publishAnswer(shorter, wasBusy);
    });
    return;
  }
  shorterAnswer_.reset();
  shorterAnswerTimer_.cancel();
  publishAnswer(squeezed, busy);
}

void ClaudeTuiTextStreamer::publishAnswer(const std::string& text, bool busy) {
  lastAnswer_ = text;
  publish_(ClaudeAnswerEvent{text, busy});
}

void ClaudeTuiTextStreamer::forgetAnswer() {
  lastAnswer_.clear();
  shorterAnswer_.reset();
  shorterAnswerTimer_.cancel();
}

// Clearing the flag and the answer lets the next feed() report both again from the redrawn screen.
void ClaudeTuiTextStreamer::resize(int rows, int columns) {
  screen_.resize(rows, columns);
  onReviewScreen_ = false;
  forgetAnswer();
}

void ClaudeTuiTextStreamer::watchPicker(const std::vector<std::string>& lines) {
  std::optional<ScreenPicker> picker = extractPickerQuestion(lines);
  if (!picker) {
    candidate_.reset();
    pickerTimer_.cancel();
    if (shownPickerKey_) {
      shownPickerKey_.reset();
      publish_(ClaudeQuestionGoneEvent{});
    }
    return;
  }
  if (shownPickerKey_ == picker->key()) {
    // A shown menu whose selection moved is reported again at once.
    if (picker->cursor != shownPickerCursor_) {
      shownPickerCursor_ = picker->cursor;
      publish_(ClaudeQuestionPendingEvent{*picker});
    }
    return;
  }
  // The same menu read again refreshes the candidate without restarting the timer, so the cursor
  // published is the latest one.
  if (candidate_ && candidate_->key() == picker->key()) {
    candidate_ = picker;
    return;
  }
  // Split chunks and redraws show a menu several times over: it counts once it holds still.
  candidate_ = picker;
  pickerTimer_ = base::Timer(std::chrono::milliseconds(150), [this] {
    if (!candidate_) return;
    shownPickerKey_ = candidate_->key();
    shownPickerCursor_ = candidate_->cursor;
    publish_(ClaudeQuestionPendingEvent{*candidate_});
  });
}

void ClaudeTuiTextStreamer::watchDialog(const std::optional<BoxedDialog>& dialog) {
  if (!dialog) {
    dialogCandidate_.reset();
    dialogTimer_.cancel();
    if (shownDialog_) {
      shownDialog_.reset();
      publish_(ClaudeDialogGoneEvent{});
    }
    return;
  }
  if (shownDialog_ && shownDialog_->key() == dialog->key()) {
    if (dialog->cursor != shownDialog_->cursor) {
      shownDialog_ = dialog;
      publish_(ClaudeDialogEvent{*dialog});
    }
    return;
  }
  if (dialogCandidate_ && dialogCandidate_->key() == dialog->key()) {
    dialogCandidate_ = dialog;
    return;
  }
  // A dialog drawn over several chunks counts once it holds still.
  dialogCandidate_ = dialog;
  dialogTimer_ = base::Timer(std::chrono::milliseconds(150), [this] {
    if (!dialogCandidate_) return;
    shownDialog_ = dialogCandidate_;
    publish_(ClaudeDialogEvent{*dialogCandidate_});
  });
}

// The same status text counts as news in the next turn. The permission mode is kept, since it
// outlives turns.
void ClaudeTuiTextStreamer::resetTurn() {
  forgetAnswer();
  lastStatus_.reset();
}

// The timers are cancelled before the stream closes, so no pending menu, dialog or answer is
// published afterwards.
void ClaudeTuiTextStreamer::dispose() {
  pickerTimer_.cancel();
  dialogTimer_.cancel();
  shorterAnswerTimer_.cancel();
  events_.close();
}

}  // namespace tovik::agents
