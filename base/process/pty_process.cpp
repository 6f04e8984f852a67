/*
 * Starts a program on a new pseudo-terminal and serves it from the event loop. start() forks,
 * waits on a pipe to learn whether exec worked, and then sets up two watches: one turns terminal
 * output into stream chunks, the other sees the exit through a process descriptor. Input goes
 * through a queue that is written at once when possible and otherwise when the terminal has room.
 * Impl owns the child and the descriptors, and whichever of reap() and the destructor comes first
 * collects the child.
 */
#include "base/process/pty_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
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

constexpr std::size_t kPtyReadChunk = 64 * 1024;

// Later assignments win, so the order is the rule: a parent's TERM=dumb gives way to
// xterm-256color, which gives way to a TERM in the options.
std::vector<std::string> ptyEnvironment(const PtyOptions& options) {
  std::map<std::string, std::string> variables;
  if (options.environmentMode == EnvironmentMode::inheritParent) variables = inheritableEnvironment();
  variables["TERM"] = "xterm-256color";
  variables["LANG"] = "en_US.UTF-8";
  for (const auto& [name, value] : options.environment) variables[name] = value;
  std::vector<std::string> entries;
  entries.reserve(variables.size());
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

winsize ptyWindowSize(int rows, int columns) {
  winsize size{};
  // Clamped before the cast: -5 becomes 1 instead of wrapping to 65531.
  size.ws_row = static_cast<unsigned short>(std::max(rows, 1));
  size.ws_col = static_cast<unsigned short>(std::max(columns, 1));
  return size;
}

// Runs in the forked child: only calls that are safe between fork and exec. The exec failure
// goes back to the parent through `report`, which closes on a successful exec.
[[noreturn]] void ptyRunChild(const char* program, bool searchPath, char** argv, char** envp, const char* folder,
                              int report) {
  // Blocked and ignored signals survive exec, so without this reset the program could start deaf
  // to a signal its parent had blocked or ignored.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD, SIGWINCH}) ::signal(signal, SIG_DFL);
  if (folder[0] != '\0' && ::chdir(folder) != 0) {
    // Copied at once, because write may change errno; the parent reads this integer as the reason
    // the start failed.
    const int error = errno;
    (void)!::write(report, &error, sizeof error);
    ::_exit(127);
  }
  if (searchPath) {
    ::execvpe(program, argv, envp);
  } else {
    ::execve(program, argv, envp);
  }
  // Reached only when exec failed, since a successful exec does not return.
  const int error = errno;
  (void)!::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

// The watches keep this object's address, so it lives on the heap and stays in place when the
// PtyProcess is moved.
struct PtyProcess::Impl {
  pid_t pid = -1;
  int pidFd = -1;
  int masterFd = -1;
  StreamController<std::string> outputController;
  FdWatch readWatch;
  FdWatch writeWatch;
  FdWatch exitWatch;
  std::string pending;
  bool exited = false;
  Promise<int> exitPromise;

  ~Impl() {
    readWatch.cancel();
    writeWatch.cancel();
    exitWatch.cancel();
    // The child is signalled by its own number as well as by group, in case the group cannot be
    // reached; the wait then leaves no zombie.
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
    closeProcessFd(masterFd);
  }

  void readOutput() {
    char buffer[kPtyReadChunk];
    ssize_t count;
    do {
      count = ::read(masterFd, buffer, sizeof buffer);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (count > 0) {
      // Last statement: a listener may destroy this process.
      outputController.add(std::string(buffer, static_cast<std::size_t>(count)));
      return;
    }
    // EIO: the last program holding the terminal has gone; that is the terminal's end of file.
    readWatch.cancel();
    outputController.close();
  }

  // Writes until the queue is empty or the terminal would block. The write watch is active only
  // while bytes are waiting.
  void flush() {
    while (!pending.empty() && masterFd >= 0) {
      ssize_t written;
      do {
        written = ::write(masterFd, pending.data(), pending.size());
      } while (written < 0 && errno == EINTR);
      if (written < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          if (!writeWatch.isActive()) writeWatch = FdWatch(masterFd, IoEvent::writable, [this] { flush(); });
          return;
        }
        // Any other error means the terminal takes no more input, so the waiting bytes are
        // dropped.
        pending.clear();
        break;
      }
      // A write may be partial: of 10 bytes with 4 written, 6 stay at the front for the next
      // round.
      pending.erase(0, static_cast<std::size_t>(written));
    }
    writeWatch.cancel();
  }

  void reap() {
    int status = 0;
    pid_t result;
    do {
      result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return;
    // Saved first, since cancelling the watch and closing the descriptor may overwrite errno.
    const int error = errno;
    // Set before the promise settles. From here on neither kill() nor the destructor may use the
    // pid, which the system can give to another process.
    exited = true;
    exitWatch.cancel();
    closeProcessFd(pidFd);
    if (result == pid) {
      exitPromise.setValue(processExitCode(status));
      return;
    }
    // Reaped elsewhere: the code is not known, and no made-up one stands for it.
    exitPromise.setError(std::make_exception_ptr(
        ProcessError(processSystemError("Cannot read the exit of process " + std::to_string(pid), error), error)));
  }
};

PtyProcess::PtyProcess(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PtyProcess::PtyProcess(PtyProcess&&) noexcept = default;
PtyProcess& PtyProcess::operator=(PtyProcess&&) noexcept = default;
PtyProcess::~PtyProcess() = default;

PtyProcess PtyProcess::start(const PtyOptions& options) {
  EventLoop& loop = EventLoop::current();
  // The program's name is argv[0]. The strings must outlive the pointers into them, and everything
  // is built before the fork because the child must not allocate.
  std::vector<std::string> argumentStrings{options.program};
  argumentStrings.insert(argumentStrings.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv = argvPointers(argumentStrings);
  std::vector<std::string> environmentStrings = ptyEnvironment(options);
  std::vector<char*> envp = argvPointers(environmentStrings);
  const bool searchPath = options.program.find('/') == std::string::npos;

  int report[2];
  // Close-on-exec makes a successful exec visible: the write end vanishes and the parent reads end
  // of file.
  if (::pipe2(report, O_CLOEXEC) != 0) throw ProcessError(processSystemError("Cannot create a pipe", errno));
  winsize size = ptyWindowSize(options.rows, options.columns);
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    throw ProcessError(processSystemError("Cannot open a pseudo-terminal for " + options.program, error), error);
  }
  if (pid == 0) {
    ::close(report[0]);
    ptyRunChild(options.program.c_str(), searchPath, argv.data(), envp.data(), options.workingDirectory.c_str(),
                report[1]);
  }
  ::close(report[1]);
  // Impl takes the child and the terminal now, so each later throw ends and reaps the child
  // through its destructor.
  auto impl = std::make_unique<Impl>();
  impl->pid = pid;
  impl->masterFd = master;
  ::fcntl(master, F_SETFD, FD_CLOEXEC);

  // Waits until the child's exec is decided: no bytes mean the program runs, a whole integer is
  // the errno of the failure.
  int childError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof childError)) {
    // Impl's destructor reaps the child, which has already ended.
    throw ProcessError(processSystemError("Cannot start " + options.program, childError), childError);
  }

  // The exit is watched through a process descriptor: no SIGCHLD handler, nothing process-wide.
  impl->pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (impl->pidFd < 0) throw ProcessError(processSystemError("Cannot watch process " + std::to_string(pid), errno));
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  // Moving the unique_ptr into the result does not move the Impl, so this pointer stays good in
  // the callbacks.
  Impl* self = impl.get();
  self->readWatch = FdWatch(loop, master, IoEvent::readable, [self] { self->readOutput(); });
  self->exitWatch = FdWatch(loop, self->pidFd, IoEvent::readable, [self] { self->reap(); });
  return PtyProcess(std::move(impl));
}

int PtyProcess::pid() const { return impl_->pid; }

Stream<std::string> PtyProcess::output() const { return impl_->outputController.stream(); }

void PtyProcess::write(std::string bytes) {
  impl_->pending += bytes;
  // With a watch already waiting, the bytes are only queued behind the earlier ones.
  if (!impl_->writeWatch.isActive()) impl_->flush();
}

void PtyProcess::resize(int rows, int columns) {
  winsize size = ptyWindowSize(rows, columns);
  ::ioctl(impl_->masterFd, TIOCSWINSZ, &size);
}

Future<int> PtyProcess::exitCode() const { return impl_->exitPromise.future(); }

bool PtyProcess::hasExited() const { return impl_->exited; }

bool PtyProcess::kill(int signal) {
  if (impl_->exited) return false;
  return ::kill(-impl_->pid, signal) == 0 || ::kill(impl_->pid, signal) == 0;
}

}  // namespace base
