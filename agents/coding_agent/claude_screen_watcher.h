#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents/coding_agent/lossy_utf8.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/terminal_screen.h"
#include "base/loop/timer.h"

namespace tovik::agents {

// Reads the agent's screen as its output arrives: whether it works, its status line and
// permission mode, and a confirmed idle (1200 ms without work after a turn began).
class ClaudeScreenWatcher {
 public:
  struct Callbacks {
    std::function<void()> idleConfirmed;
    std::function<void()> workingAgain;
    std::function<void(const std::string&)> status;
    std::function<void(const std::string&)> permissionMode;
    // A menu stood on screen for 150 ms, or a shown menu's selection moved; then, once it has
    // left, `pickerGone`.
    std::function<void(const ScreenPicker&)> picker;
    std::function<void()> pickerGone;
    // A boxed dialog stood on screen for 150 ms, or a shown one's selection moved; then, once it
    // has left, `dialogGone`. While a dialog is up no menu is reported.
    std::function<void(const BoxedDialog&)> dialog;
    std::function<void()> dialogGone;
    // The review screen of a question form came up (once per appearance).
    std::function<void()> submitPrompt;
    // The newest answer block changed (spaces and tabs squeezed), with whether the screen was
    // busy; a shorter text waits 100 ms, so a redraw that shrinks it for a moment says nothing.
    std::function<void(const std::string& text, bool working)> answer;
  };

  explicit ClaudeScreenWatcher(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

  void feed(const std::string& bytes);
  std::vector<std::string> screenLines() const { return screen_.lines(); }
  void resize(int rows, int columns);
  // A turn begins: the idle that follows is confirmed again.
  void beginTurn();
  void endTurn();
  // The agent's transcript showed work in this turn. A screen read once its work was over (the
  // spinner and the idle screen in one read) has shown no work, yet its idle must end the turn.
  void noteWork();
  bool working() const { return working_; }

 private:
  void armIdle();
  void watchPicker(const std::vector<std::string>& lines);
  void watchDialog(const std::optional<BoxedDialog>& dialog);
  void considerAnswer(std::string text, bool busy);
  void publishAnswer(const std::string& text, bool busy);
  void forgetAnswer();

  Callbacks callbacks_;
  LossyUtf8Carry decoder_;
  TerminalScreen screen_;
  bool working_ = false;
  bool inTurn_ = false;
  // Idle counts only after the turn has shown work, so a slow start does not end it.
  bool sawWorking_ = false;
  bool onReviewScreen_ = false;
  std::optional<std::string> lastStatus_;
  std::optional<std::string> lastMode_;
  base::Timer idleTimer_;
  std::optional<ScreenPicker> candidate_;
  std::optional<std::string> shownPickerKey_;
  int shownPickerCursor_ = 0;
  base::Timer pickerTimer_;
  std::optional<BoxedDialog> dialogCandidate_;
  std::optional<BoxedDialog> shownDialog_;
  base::Timer dialogTimer_;
  std::string lastAnswer_;
  std::optional<std::pair<std::string, bool>> shorterAnswer_;
  base::Timer shorterAnswerTimer_;
};

}  // namespace tovik::agents
