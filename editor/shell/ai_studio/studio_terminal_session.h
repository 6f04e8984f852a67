#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/stream_subscription.h"

namespace base {
class PtyProcess;
}

namespace tovik::editor {

class TerminalEmulator;

// The user's shell in a pseudo-terminal in the project folder, for the studio's terminal pane.
// It lives as long as the studio shell, so closing and opening the pane keeps the session.
class StudioTerminalSession {
 public:
  StudioTerminalSession();
  ~StudioTerminalSession();
  StudioTerminalSession(const StudioTerminalSession&) = delete;
  StudioTerminalSession& operator=(const StudioTerminalSession&) = delete;

  // The running session's terminal; a shell that ended starts afresh in `folder`. None when the
  // shell cannot start (`error()` says why).
  std::shared_ptr<TerminalEmulator> terminal(const std::optional<std::string>& folder);
  const std::optional<std::string>& error() const { return error_; }
  // The pane's size in cells reaches the screen and the shell, so lines wrap where the pane ends.
  void resize(int rows, int columns);

 private:
  std::shared_ptr<TerminalEmulator> emulator_;
  std::unique_ptr<base::PtyProcess> process_;
  base::StreamSubscription output_;
  std::optional<std::string> error_;
};

}  // namespace tovik::editor
