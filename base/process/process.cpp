/*
 * Starts child programs and ties their standard streams and exit to the event loop. start makes
 * the pipes, launches the child through posix_spawn or, when it must die with its parent, through
 * a fork, then hands the parent's pipe ends to an Impl that watches them. From there the loop
 * reads output in chunks into streams, writes queued input as the pipe takes it, and reaps the
 * exit into a promise. Dropping the Process kills a child that is still running.
 */
#include "base/process/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "base/async/stream_controller.h"
#include "base/loop/fd_watch.h"
#include "base/process/child_environment.h"
#include "base/process/process_support.h"

namespace base {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Writing to a pipe whose reader has gone raises SIGPIPE, which would end the whole program. The
// signal is blocked on this thread for the write and a SIGPIPE it caused is taken off again,
// which leaves the process-wide signal dispositions alone.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipeOnly;
  sigset_t previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was pending before the write has another cause and must stay pending, so only
  // one that appears here is taken off.
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t written;
  do {
    written = ::write(fd, data, size);
  } while (written < 0 && errno == EINTR);
  // The signal calls below may change errno, and flushInput decides by it between waiting and
  // giving up.
  const int error = errno;
  if (written < 0 && error == EPIPE && !alreadyPending) {
    const timespec noWait{};
    sigtimedwait(&pipeOnly, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

std::vector<std::string> environmentFor(const ProcessOptions& options) {
  std::map<std::string, std::string> variables;
  if (options.environmentMode == EnvironmentMode::inheritParent) variables = inheritableEnvironment();
  for (const auto& [name, value] : options.environment) variables[name] = value;
  std::vector<std::string> entries;
  entries.reserve(variables.size());
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    closeProcessFd(read);
    closeProcessFd(write);
  }
};

void makePipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw ProcessError(processSystemError("Cannot create a pipe", errno));
  pipe.read = fds[0];
  pipe.write = fds[1];
}

// The passed descriptors, each first copied above every number a child gets, so handing one to
// its number never overwrites another that is still to be handed on. The copies close with
// this object.
struct PassedDescriptors {
  std::vector<std::pair<int, int>> targetAndSource;
  ~PassedDescriptors() {
    for (auto& [target, source] : targetAndSource) closeProcessFd(source);
  }
};

void copyPassedDescriptors(const std::map<int, int>& passed, PassedDescriptors& copies) {
  // With {3: 10, 4: 3}, handing 10 to 3 first would destroy the source meant for 4. Here above
  // becomes 5, so both copies get numbers from 5 up and no target hits them.
  int above = 3;
  for (const auto& [target, source] : passed) {
    if (target < 3) throw ProcessError("A passed descriptor cannot replace a standard stream");
    above = std::max(above, target + 1);
  }
  for (const auto& [target, source] : passed) {
    const int copy = ::fcntl(source, F_DUPFD_CLOEXEC, above);
    if (copy < 0) throw ProcessError(processSystemError("Cannot pass descriptor " + std::to_string(source), errno));
    copies.targetAndSource.emplace_back(target, copy);
  }
}

// In the forked child: the system's error number goes back through `report`, and the child ends.
[[noreturn]] void failTiedChild(int report) {
  const int error = errno;
  (void)!::write(report, &error, sizeof error);
  ::_exit(127);
}

// Runs in the forked child: only calls that are safe between fork and exec. The child asks to
// be killed with its parent before anything else, and ends at once when the parent is gone
// already. A failure goes back through `report`, which closes on a successful exec.
[[noreturn]] void runTiedChild(pid_t parent, const int (&streams)[3], const PassedDescriptors& passed,
                               const char* program, bool searchPath, char** argv, char** envp, const char* folder,
                               int report) {
  const auto fail = [report] { failTiedChild(report); };
  ::setpgid(0, 0);
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail();
  // A parent that died between the fork and the prctl call causes no signal any more; only the
  // changed parent id shows it.
  if (::getppid() != parent) ::_exit(127);
  for (int target = 0; target < 3; ++target) {
    // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
    // cleared by hand.
    if (streams[target] == target)
      ::fcntl(target, F_SETFD, 0);
    else if (::dup2(streams[target], target) < 0)
      fail();
  }
  for (const auto& [target, source] : passed.targetAndSource) {
    if (::dup2(source, target) < 0) fail();
  }
  // Blocked and ignored signals survive an exec, so both are reset, or the program would start
  // with this process's settings.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) ::signal(signal, SIG_DFL);
  if (folder[0] != '\0' && ::chdir(folder) != 0) fail();
  // The search follows this process's PATH, not one set in envp.
  if (searchPath)
    ::execvpe(program, argv, envp);
  else
    ::execve(program, argv, envp);
  failTiedChild(report);
}

// Starts a child that dies with the calling thread; the system's error number, or 0.
int startTiedChild(pid_t& pid, const int (&streams)[3], const PassedDescriptors& passed,
                   const ProcessOptions& options, char** argv, char** envp) {
  Pipe report;
  makePipe(report);
  const pid_t parent = ::getpid();
  const bool searchPath = options.program.find('/') == std::string::npos;
  pid = ::fork();
  if (pid < 0) return errno;
  if (pid == 0) {
    runTiedChild(parent, streams, passed, options.program.c_str(), searchPath, argv, envp,
                 options.workingDirectory.c_str(), report.write);
  }
  ::setpgid(pid, pid);
  // The parent's copy of the write end has to go first, or the read below would never see the pipe
  // end after a successful exec.
  closeProcessFd(report.write);
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report.read, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  // No complete number arrived, so no failure was reported and the child counts as started.
  // Otherwise it has failed and is reaped here, so that no zombie stays.
  if (got != static_cast<ssize_t>(sizeof error)) return 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 0 means success to the caller, so a failure that reports 0 becomes ECHILD.
  return error != 0 ? error : ECHILD;
}

}  // namespace

// Holds what the watches' callbacks use. They capture its address, so it lives on the heap and
// stays put when the Process is moved.
struct Process::Impl {
  pid_t pid = -1;
  int pidFd = -1;
  int inputFd = -1;
  int outputFd = -1;
  int errorFd = -1;
  StreamController<std::string> output;
  StreamController<std::string> error;
  FdWatch outputWatch;
  FdWatch errorWatch;
  FdWatch inputWatch;
  FdWatch exitWatch;
  std::string pendingInput;
  bool closeInputWhenWritten = false;
  bool inputBroken = false;
  bool exited = false;
  Promise<int> exitPromise;

  ~Impl() {
    outputWatch.cancel();
    errorWatch.cancel();
    inputWatch.cancel();
    exitWatch.cancel();
    // The pid test matters: kill with the initial -1 would signal every process it may reach. The
    // child's whole group is killed, and the wait blocks until the child is gone.
    if (!exited && pid > 0) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      exited = true;
      if (EventLoop::currentOrNull()) exitPromise.setValue(processExitCode(status));
    }
    closeProcessFd(pidFd);
    closeProcessFd(inputFd);
    closeProcessFd(outputFd);
    closeProcessFd(errorFd);
  }

  void readFrom(int& fd, FdWatch& watch, StreamController<std::string>& controller) {
    char buffer[kReadChunk];
    ssize_t count;
    do {
      count = ::read(fd, buffer, sizeof buffer);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (count > 0) {
      // Last statement: a listener may destroy this process.
      controller.add(std::string(buffer, static_cast<std::size_t>(count)));
      return;
    }
    // Saved because cancelling and closing may change errno. A count of 0 is the end of the output
    // and closes the stream without an error.
    const int readError = errno;
    watch.cancel();
    closeProcessFd(fd);
    if (count < 0)
      controller.addError(
          std::make_exception_ptr(ProcessError(processSystemError("Read failed", readError))));
    controller.close();
  }

  // Writes until the queue is empty or the pipe is full, then lets a watch call it again. With 100
  // KiB queued and 64 KiB of room, the first write leaves 36 KiB, the second gets EAGAIN and the
  // rest waits.
  void flushInput() {
    while (!pendingInput.empty()) {
      const ssize_t written = writeWithoutSigpipe(inputFd, pendingInput.data(), pendingInput.size());
      if (written < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          if (!inputWatch.isActive()) {
            inputWatch = FdWatch(inputFd, IoEvent::writable, [this] { flushInput(); });
          }
          return;
        }
        // The child closed its input (EPIPE) or it broke: what it did not take is dropped, as
        // when a reader stops early.
        pendingInput.clear();
        inputBroken = true;
        break;
      }
      pendingInput.erase(0, static_cast<std::size_t>(written));
    }
    inputWatch.cancel();
    if (closeInputWhenWritten || inputBroken) closeProcessFd(inputFd);
  }

  void reap() {
    int status = 0;
    pid_t result;
    do {
      result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return;
    // Set before the promise, so hasExited is already true for whoever gets the code, which is -1
    // when the wait itself failed.
    exited = true;
    exitWatch.cancel();
    closeProcessFd(pidFd);
    exitPromise.setValue(result == pid ? processExitCode(status) : -1);
  }
};

Process::Process(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Process::Process(Process&&) noexcept = default;
// Assigning over a process that still runs destroys its Impl and so kills that child.
Process& Process::operator=(Process&&) noexcept = default;
Process::~Process() = default;

Process Process::start(const ProcessOptions& options) {
  EventLoop& loop = EventLoop::current();
  Pipe input;
  Pipe output;
  Pipe error;
  makePipe(input);
  makePipe(output);
  makePipe(error);
  PassedDescriptors passed;
  copyPassedDescriptors(options.passedDescriptors, passed);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 gives the child copies that survive the exec, while the pipe ends themselves close.
  // Otherwise the child would hold the write end of its own input and never see it end.
  posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, error.write, STDERR_FILENO);
  // Comes after the standard streams, since a target may have the number of a pipe end that is no
  // longer needed once copied.
  for (const auto& [target, source] : passed.targetAndSource)
    posix_spawn_file_actions_adddup2(&actions, source, target);
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group 0 makes the child leader of a new group numbered by its own pid, which is what lets kill
  // reach its descendants through -pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  std::vector<std::string> argumentStrings;
  argumentStrings.push_back(options.program);
  argumentStrings.insert(argumentStrings.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv = argvPointers(argumentStrings);
  std::vector<std::string> environmentStrings = environmentFor(options);
  std::vector<char*> envp = argvPointers(environmentStrings);

  pid_t pid = -1;
  const bool searchPath = options.program.find('/') == std::string::npos;
  const int streams[3] = {input.read, output.write, error.write};
  // posix_spawn has no setting for a parent-death signal, hence the fork. That signal is tied to
  // the thread calling start, so the thread must live as long as the child should.
  const int spawnError =
      options.endsWithParent ? startTiedChild(pid, streams, passed, options, argv.data(), envp.data())
      : searchPath
          ? posix_spawnp(&pid, options.program.c_str(), &actions, &attributes, argv.data(), envp.data())
          : posix_spawn(&pid, options.program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawnError != 0)
    throw ProcessError(processSystemError("Cannot start " + options.program, spawnError), spawnError);

  auto impl = std::make_unique<Impl>();
  impl->pid = pid;
  // The exit is watched through a process descriptor: no SIGCHLD handler, nothing process-wide.
  impl->pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (impl->pidFd < 0) {
    const int openError = errno;
    // Impl's destructor kills and reaps the child.
    throw ProcessError(processSystemError("Cannot watch process " + std::to_string(pid), openError));
  }
  // Taken out of the pipes, whose destructors then close just the child's ends when start returns.
  // As long as a write end stayed open here, the output streams would never end.
  impl->inputFd = std::exchange(input.write, -1);
  impl->outputFd = std::exchange(output.read, -1);
  impl->errorFd = std::exchange(error.read, -1);
  setNonBlocking(impl->inputFd);
  setNonBlocking(impl->outputFd);
  setNonBlocking(impl->errorFd);

  Impl* self = impl.get();
  self->outputWatch = FdWatch(loop, self->outputFd, IoEvent::readable,
                              [self] { self->readFrom(self->outputFd, self->outputWatch, self->output); });
  self->errorWatch = FdWatch(loop, self->errorFd, IoEvent::readable,
                             [self] { self->readFrom(self->errorFd, self->errorWatch, self->error); });
  self->exitWatch = FdWatch(loop, self->pidFd, IoEvent::readable, [self] { self->reap(); });
  return Process(std::move(impl));
}

int Process::pid() const { return impl_->pid; }

Stream<std::string> Process::standardOutput() const { return impl_->output.stream(); }

Stream<std::string> Process::standardError() const { return impl_->error.stream(); }

void Process::writeStandardInput(std::string data) {
  if (impl_->closeInputWhenWritten) throw std::logic_error("The process's standard input is closed");
  if (impl_->inputBroken) return;
  impl_->pendingInput += data;
  if (!impl_->inputWatch.isActive()) impl_->flushInput();
}

// Queued bytes go out first: flushInput closes the descriptor once the queue is empty, at once if
// it already is.
void Process::closeStandardInput() {
  if (impl_->closeInputWhenWritten) return;
  impl_->closeInputWhenWritten = true;
  if (impl_->inputBroken) return;
  if (!impl_->inputWatch.isActive()) impl_->flushInput();
}

Future<int> Process::exitCode() const { return impl_->exitPromise.future(); }

// Turns true when the loop has run reap, so it may lag behind the child's real end.
bool Process::hasExited() const { return impl_->exited; }

// Signals the group first, which also reaches descendants left in it after the child itself has
// exited. The single pid is tried only before reaping, as the number may be reused afterwards.
bool Process::kill(int signal) {
  if (::kill(-impl_->pid, signal) == 0) return true;
  if (impl_->exited) return false;
  return ::kill(impl_->pid, signal) == 0;
}

}  // namespace base
