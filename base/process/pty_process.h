#pragma once

#include <csignal>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/process/process.h"
#include "base/process/pty_options.h"

namespace base {

// A child process whose standard input, output and error are one pseudo-terminal, served on the
// current event loop. The child leads a session of its own. Destroying a PtyProcess whose child
// still runs kills it and reaps it.
class PtyProcess {
 public:
  // Throws ProcessError when the terminal cannot be made or the program cannot be started.
  static PtyProcess start(const PtyOptions& options);

  PtyProcess(PtyProcess&&) noexcept;
  PtyProcess& operator=(PtyProcess&&) noexcept;
  ~PtyProcess();

  int pid() const;
  // What the program writes to its terminal, in chunks; closes when the terminal's last writer is gone.
  Stream<std::string> output() const;
  // Bytes typed into the terminal, queued and written as the terminal accepts them.
  void write(std::string bytes);
  // Sets the terminal's size; the program hears SIGWINCH.
  void resize(int rows, int columns);
  // The exit status once the child has ended; minus the signal number when a signal ended it. Fails
  // with a ProcessError when the child ended but its status could not be read (reaped elsewhere).
  Future<int> exitCode() const;
  bool hasExited() const;
  // Sends `signal` to the child's session. False when there was no one left to signal.
  bool kill(int signal = SIGTERM);

 private:
  struct Impl;
  explicit PtyProcess(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace base
