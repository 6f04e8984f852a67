/*
 * Replays terminal bytes on a virtual screen and turns differences between the current text and
 * what was last reported into callbacks. The detectors in feed share one snapshot of lines, so
 * working state, status, dialogs, menus and answer describe the same moment. Dialogs, menus and
 * shrinking answers wait as candidates behind a timer, because half-drawn screens show them
 * briefly. The turn flags, set through beginTurn, endTurn and noteWork, decide whether a quiet
 * screen may be confirmed as idle.
 */
#include "agents/coding_agent/claude_screen_watcher.h"

#include <chrono>

#include "agents/coding_agent/screen_readers.h"
#include "base/text/utf8.h"

namespace tovik::agents {

void ClaudeScreenWatcher::feed(const std::string& bytes) {
  screen_.write(decoder_.decode(bytes));
  const std::vector<std::string> lines = screen_.lines();
  const bool review = isSubmitPrompt(lines);
  if (review && !onReviewScreen_ && callbacks_.submitPrompt) callbacks_.submitPrompt();
  onReviewScreen_ = review;
  const bool working = screenIsWorking(lines);
  if (working && inTurn_) sawWorking_ = true;
  if (working && !working_) {
    idleTimer_.cancel();
    if (callbacks_.workingAgain) callbacks_.workingAgain();
  } else if (!working && working_ && inTurn_ && sawWorking_) {
    armIdle();
  }
  // Stored only after the tests above have compared it with the previous screen. The idle timer
  // reads it too when it fires.
  working_ = working;
  // A screen without a status line leaves lastStatus_ alone, so a status that vanishes and comes
  // back unchanged is reported once per turn.
  if (std::optional<std::string> status = extractStatus(lines); status && status != lastStatus_) {
    lastStatus_ = status;
    if (callbacks_.status) callbacks_.status(*status);
  }
  if (std::optional<std::string> mode = extractPermissionMode(lines); mode && mode != lastMode_) {
    lastMode_ = mode;
    if (callbacks_.permissionMode) callbacks_.permissionMode(*mode);
  }
  const std::optional<BoxedDialog> dialog = extractBoxedDialog(lines);
  // A dialog also makes the next call see no lines, which drops a waiting menu and reports a shown
  // one as gone.
  watchDialog(dialog);
  // Under a dialog its numbered rows are no menu of the turn.
  watchPicker(dialog ? std::vector<std::string>{} : lines);
  if (std::optional<std::string> answer = extractAssistantText(lines))
    considerAnswer(std::move(*answer),
                   working || review || dialog || extractPickerQuestion(lines).has_value());
}

void ClaudeScreenWatcher::considerAnswer(std::string text, bool busy) {
  std::string squeezed;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    // A run of mixed blanks collapses to one space: "a \t b" becomes "a b". Line breaks are kept.
    if (blank && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed += blank ? ' ' : c;
  }
  if (squeezed == lastAnswer_) {
    shorterAnswer_.reset();
    shorterAnswerTimer_.cancel();
    return;
  }
  // With a 40-unit answer reported, a 25-unit one waits here; if the 40-unit text is back before
  // the timer fires, the branch above drops the shorter one. A different text of equal length is
  // published at once.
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

void ClaudeScreenWatcher::publishAnswer(const std::string& text, bool busy) {
  lastAnswer_ = text;
  if (callbacks_.answer) callbacks_.answer(text, busy);
}

void ClaudeScreenWatcher::forgetAnswer() {
  lastAnswer_.clear();
  shorterAnswer_.reset();
  shorterAnswerTimer_.cancel();
}

void ClaudeScreenWatcher::resize(int rows, int columns) {
  screen_.resize(rows, columns);
  onReviewScreen_ = false;
  // With lastAnswer_ empty no text counts as shorter, so the rewrapped answer is published without
  // the wait.
  forgetAnswer();
}

void ClaudeScreenWatcher::watchPicker(const std::vector<std::string>& lines) {
  std::optional<ScreenPicker> picker = extractPickerQuestion(lines);
  if (!picker) {
    candidate_.reset();
    pickerTimer_.cancel();
    if (shownPickerKey_) {
      shownPickerKey_.reset();
      if (callbacks_.pickerGone) callbacks_.pickerGone();
    }
    return;
  }
  if (shownPickerKey_ == picker->key()) {
    // A shown menu whose selection moved is reported again at once.
    if (picker->cursor != shownPickerCursor_) {
      shownPickerCursor_ = picker->cursor;
      if (callbacks_.picker) callbacks_.picker(*picker);
    }
    return;
  }
  // The running timer is kept and only the candidate is refreshed, so a selection that moves
  // during the 150 ms is reported at its latest position.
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
    // The callback gets a copy, since a feed from inside it could reset candidate_.
    const ScreenPicker shown = *candidate_;
    if (callbacks_.picker) callbacks_.picker(shown);
  });
}

void ClaudeScreenWatcher::watchDialog(const std::optional<BoxedDialog>& dialog) {
  if (!dialog) {
    dialogCandidate_.reset();
    dialogTimer_.cancel();
    if (shownDialog_) {
      shownDialog_.reset();
      if (callbacks_.dialogGone) callbacks_.dialogGone();
    }
    return;
  }
  if (shownDialog_ && shownDialog_->key() == dialog->key()) {
    if (dialog->cursor != shownDialog_->cursor) {
      shownDialog_ = dialog;
      if (callbacks_.dialog) callbacks_.dialog(*dialog);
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
    const BoxedDialog shown = *dialogCandidate_;
    if (callbacks_.dialog) callbacks_.dialog(shown);
  });
}

void ClaudeScreenWatcher::beginTurn() {
  forgetAnswer();
  inTurn_ = true;
  // Work already on screen when the turn begins counts as this turn's work, so its end can arm the
  // idle timer.
  sawWorking_ = working_;
  lastStatus_.reset();
}

void ClaudeScreenWatcher::endTurn() {
  inTurn_ = false;
  idleTimer_.cancel();
}

void ClaudeScreenWatcher::noteWork() {
  if (!inTurn_) return;
  sawWorking_ = true;
  // While the screen still shows work, feed arms the timer once that work ends.
  if (!working_) armIdle();
}

void ClaudeScreenWatcher::armIdle() {
  idleTimer_ = base::Timer(std::chrono::milliseconds(1200), [this] {
    if (inTurn_ && !working_ && callbacks_.idleConfirmed) callbacks_.idleConfirmed();
  });
}

}  // namespace tovik::agents
