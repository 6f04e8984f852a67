#pragma once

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

  // Completes once the agent shows its input prompt. A dialog on screen is no prompt: it waits
  // for the person, who answers it through its card; this wait sends no key to it. The lines
  // the screen showed before the wait began are read first.
  base::Future<void> waitForReady(const std::vector<std::string>& shownSoFar = {});

 private:
  std::shared_ptr<base::PtyProcess> pty_;
};

}  // namespace tovik::agents
