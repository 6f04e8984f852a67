#include "agents/coding_agent/claude_screen_watcher.h"

#include <chrono>

#include "agents/coding_agent/screen_readers.h"

namespace tovik::agents {

void ClaudeScreenWatcher::feed(const std::string& bytes) {
  screen_.write(decoder_.decode(bytes));
  const std::vector<std::string> lines = screen_.lines();
  const bool working = screenIsWorking(lines);
  if (working && inTurn_) sawWorking_ = true;
  if (working && !working_) {
    idleTimer_.cancel();
    if (callbacks_.workingAgain) callbacks_.workingAgain();
  } else if (!working && working_ && inTurn_ && sawWorking_) {
    armIdle();
  }
  working_ = working;
  if (std::optional<std::string> status = extractStatus(lines); status && status != lastStatus_) {
    lastStatus_ = status;
    if (callbacks_.status) callbacks_.status(*status);
  }
  if (std::optional<std::string> mode = extractPermissionMode(lines); mode && mode != lastMode_) {
    lastMode_ = mode;
    if (callbacks_.permissionMode) callbacks_.permissionMode(*mode);
  }
  watchPicker(lines);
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
  if (shownPickerKey_ == picker->key()) return;
  if (candidate_ && candidate_->key() == picker->key()) {
    candidate_ = picker;
    return;
  }
  // Split chunks and redraws show a menu several times over: it counts once it holds still.
  candidate_ = picker;
  pickerTimer_ = base::Timer(std::chrono::milliseconds(150), [this] {
    if (!candidate_) return;
    shownPickerKey_ = candidate_->key();
    const ScreenPicker shown = *candidate_;
    if (callbacks_.picker) callbacks_.picker(shown);
  });
}

void ClaudeScreenWatcher::beginTurn() {
  inTurn_ = true;
  sawWorking_ = working_;
  lastStatus_.reset();
}

void ClaudeScreenWatcher::endTurn() {
  inTurn_ = false;
  idleTimer_.cancel();
}

void ClaudeScreenWatcher::armIdle() {
  idleTimer_ = base::Timer(std::chrono::milliseconds(1200), [this] {
    if (inTurn_ && !working_ && callbacks_.idleConfirmed) callbacks_.idleConfirmed();
  });
}

}  // namespace tovik::agents
