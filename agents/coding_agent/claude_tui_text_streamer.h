#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/coding_agent/claude_tui_events.h"
#include "agents/coding_agent/lossy_utf8.h"
#include "agents/coding_agent/terminal_screen.h"
#include "base/async/stream_controller.h"
#include "base/loop/timer.h"

namespace tovik::agents {

// Reads the agent's screen as its output arrives and publishes what changed: working and idle
// edges, its status line and permission mode, answers, menus, dialogs and the review screen.
class ClaudeTuiTextStreamer {
 public:
  ClaudeTuiTextStreamer() = default;
  ClaudeTuiTextStreamer(const ClaudeTuiTextStreamer&) = delete;
  ClaudeTuiTextStreamer& operator=(const ClaudeTuiTextStreamer&) = delete;

  base::Stream<ClaudeTuiEvent> events() const { return events_.stream(); }
  void feed(const std::string& bytes);
  std::vector<std::string> screenLines() const { return screen_.lines(); }
  // Before a prompt: the last turn's answer and status are forgotten.
  void resetTurn();
  void resize(int rows, int columns);
  void dispose();
  bool working() const { return working_; }

 private:
  void publish_(ClaudeTuiEvent event);
  void watchPicker(const std::vector<std::string>& lines);
  void watchDialog(const std::optional<BoxedDialog>& dialog);
  void considerAnswer(std::string text, bool busy);
  void publishAnswer(const std::string& text, bool busy);
  void forgetAnswer();

  base::StreamController<ClaudeTuiEvent> events_;
  LossyUtf8Carry decoder_;
  TerminalScreen screen_;
  bool working_ = false;
  bool onReviewScreen_ = false;
  std::optional<std::string> lastStatus_;
  std::optional<std::string> lastMode_;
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
