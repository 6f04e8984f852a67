#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/coding_agent/startup_dialogs.h"
#include "base/async/future.h"
#include "base/async/stream.h"

namespace base {
class PtyProcess;
}

namespace tovik::agents {

class ClaudeStartupExitException : public std::runtime_error {
 public:
  ClaudeStartupExitException() : std::runtime_error("ClaudeStartupExitException: claude exited before TUI ready") {}
};

class ClaudeResumeNotFoundException : public std::runtime_error {
 public:
  ClaudeResumeNotFoundException() : std::runtime_error("no conversation found (session does not exist)") {}
};

class ClaudeTuiNotReadyError : public std::runtime_error {
 public:
  ClaudeTuiNotReadyError() : std::runtime_error("claude TUI not ready") {}
};

// A start-up dialog that asks for rights on the person's behalf, as read from the screen.
struct StartupDialogQuestion {
  ClaudeStartupDialog dialog = ClaudeStartupDialog::mcpApproval;
  std::string question;
  std::vector<std::string> options;
  // The option the selection mark stands on.
  int cursor = 0;
};

// Shows the question to the person; resolves to the chosen option's index, or nullopt when the
// question was withdrawn without an answer.
using StartupDialogAsker = std::function<base::Future<std::optional<int>>(const StartupDialogQuestion&)>;

// One running agent in a pseudo-terminal.
class ClaudePtySession {
 public:
  explicit ClaudePtySession(std::unique_ptr<base::PtyProcess> pty);
  ~ClaudePtySession();

  base::PtyProcess& pty() { return *pty_; }
  base::Stream<std::string> output() const;
  int pid() const;
  base::Future<int> exitCode() const;
  bool hasExited() const;

  void enter();
  void writeText(const std::string& text);
  void interrupt();
  void writeBytes(const std::string& bytes);
  // Writes the keys split at their last Enter, with `pause` between the two writes.
  base::Future<void> sendKeys(KeyBytes keys, base::Duration pause);

  // SIGTERM, then SIGKILL when the process has not ended within a second.
  base::Future<void> killGracefully();

  // Completes once the agent shows its input prompt. The MCP-approval and bypass-permissions
  // dialogs are put to `asker` and answered only with the person's choice; without an asker
  // they stay on screen. The trust dialog is never answered here.
  base::Future<void> waitForReady(StartupDialogAsker asker = {});

 private:
  std::shared_ptr<base::PtyProcess> pty_;
};

// The numbered options of a menu on screen, with the row of the selection mark.
StartupDialogQuestion readStartupDialogQuestion(ClaudeStartupDialog dialog, const std::vector<std::string>& lines);
// Keys that move the mark from `cursor` to `chosen` and press Enter.
KeyBytes keysToChoose(int cursor, int chosen);

}  // namespace tovik::agents
