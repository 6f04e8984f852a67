#pragma once

#include <csignal>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/process/process_options.h"

namespace base {

class ProcessError : public std::runtime_error {
 public:
  // `errorNumber` is the system's error code of a start that failed (ENOENT, EACCES, ...), 0 when
  // the failure had none.
  explicit ProcessError(const std::string& message, int errorNumber = 0)
      : std::runtime_error(message), errorNumber_(errorNumber) {}
  int errorNumber() const { return errorNumber_; }

 private:
  int errorNumber_;
};

// A child process with pipes for its standard input, output and error, served on the current
// event loop. The child runs in a process group of its own so that `kill` also reaches the
// helpers it started. Destroying a Process whose child still runs kills the group and reaps the
// child.
class Process {
 public:
  // Throws ProcessError when the program cannot be started (missing, not executable, bad
  // working folder).
  static Process start(const ProcessOptions& options);

  Process(Process&&) noexcept;
  Process& operator=(Process&&) noexcept;
  ~Process();

  int pid() const;

  // Output arrives in chunks as the child writes it; the stream closes at end of file. Listen
  // before the loop next runs to see all of it.
  Stream<std::string> standardOutput() const;
  Stream<std::string> standardError() const;

  // Queued and written as the pipe accepts it. If the child stops reading, the rest is dropped.
  void writeStandardInput(std::string data);
  // Closes the child's input once everything queued has been written.
  void closeStandardInput();

  // The exit status once the child has ended; minus the signal number when a signal ended it.
  Future<int> exitCode() const;
  bool hasExited() const;

  // Sends `signal` to the child's process group. False when there was no one left to signal.
  bool kill(int signal = SIGTERM);

 private:
  struct Impl;
  explicit Process(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace base
