/*
 * Runs one shell in a pseudo-terminal and ties it to a screen emulator: bytes from the emulator's
 * onOutput go to the process, and the process's output is written back to the emulator. The
 * emulator is shared with callers and kept across restarts, while the process is replaced once it
 * has exited.
 */
#include "editor/shell/ai_studio/studio_terminal_session.h"

#include <cstdlib>
#include <exception>

#include "base/process/pty_process.h"
#include "editor/widgets/terminal/terminal_emulator.h"

namespace tovik::editor {

StudioTerminalSession::StudioTerminalSession() = default;

StudioTerminalSession::~StudioTerminalSession() {
  // A caller may still hold the shared emulator, whose callback has a plain pointer to the
  // process; clearing it keeps later input from reaching a destroyed process.
  output_ = {};
  if (emulator_) emulator_->onOutput = nullptr;
}

std::shared_ptr<TerminalEmulator> StudioTerminalSession::terminal(const std::optional<std::string>& folder) {
  // While the shell runs, the folder has no effect; it counts only when a new process starts.
  if (process_ && !process_->hasExited()) return emulator_;
  output_ = {};
  process_.reset();
  base::PtyOptions options;
  const char* shell = std::getenv("SHELL");
  options.program = shell && *shell ? shell : "/bin/sh";
  if (folder && !folder->empty()) options.workingDirectory = *folder;
  if (!emulator_) emulator_ = std::make_shared<TerminalEmulator>(options.rows, options.columns);
  emulator_->onOutput = nullptr;
  try {
    process_ = std::make_unique<base::PtyProcess>(base::PtyProcess::start(options));
  } catch (const std::exception& e) {
    error_ = e.what();
    // The emulator is kept and process_ stays empty, so the next call tries to start a shell
    // again.
    return nullptr;
  }
  error_.reset();
  base::PtyProcess* process = process_.get();
  emulator_->onOutput = [process](const std::string& bytes) { process->write(bytes); };
  std::weak_ptr<TerminalEmulator> screen = emulator_;
  output_ = process_->output().listen([screen](const std::string& chunk) {
    if (std::shared_ptr<TerminalEmulator> emulator = screen.lock()) emulator->write(chunk);
  });
  return emulator_;
}

void StudioTerminalSession::resize(int rows, int columns) {
  if (rows < 1 || columns < 1) return;
  if (emulator_ && emulator_->rows() == rows && emulator_->columns() == columns) return;
  if (emulator_) emulator_->resize(rows, columns);
  if (process_ && !process_->hasExited()) process_->resize(rows, columns);
}

}  // namespace tovik::editor
