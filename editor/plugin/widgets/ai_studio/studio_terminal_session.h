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

// The studio's terminal: the user's shell in the project folder on a pseudo-terminal, started
// the first time the terminal is shown and kept while the studio lives, so that closing the pane
// and opening it again finds the same session.
class StudioTerminalSession {
 public:
  StudioTerminalSession();
  ~StudioTerminalSession();
  StudioTerminalSession(const StudioTerminalSession&) = delete;
  StudioTerminalSession& operator=(const StudioTerminalSession&) = delete;

  // The session's terminal, starting the shell in `folder` when none runs; none when it could
  // not start (`error` says why).
  std::shared_ptr<TerminalEmulator> terminal(const std::optional<std::string>& folder);
  const std::optional<std::string>& error() const { return error_; }

 private:
  std::shared_ptr<TerminalEmulator> emulator_;
  std::unique_ptr<base::PtyProcess> process_;
  base::StreamSubscription output_;
  std::optional<std::string> error_;
};

}  // namespace tovik::editor
