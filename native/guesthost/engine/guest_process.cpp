/*
 * Starts a child with fork and execve, then kills and reaps it when its owner lets go. start()
 * builds the argument and environment arrays, forks, and blocks on a close-on-exec pipe: end of
 * file means the program is running, an errno means execve failed. The object it returns owns the
 * pid until terminate(), which the destructor also calls, has reaped the child.
 */
#include "native/guesthost/engine/guest_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "base/process/child_environment.h"

namespace tovik::guesthost {
namespace {

std::vector<std::string> guestProcessEnvironment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> out;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    const std::string name = equals ? std::string(*entry, size_t(equals - *entry)) : std::string(*entry);
    // An overridden name is skipped here and added below, so the child doesn't get both values.
    // The overrides are not checked against the withheld names.
    if (!overrides.count(name) && !base::isWithheldFromChildren(name)) out.emplace_back(*entry);
  }
  for (const auto& [name, value] : overrides) out.push_back(name + "=" + value);
  return out;
}

// The pointers reach into `texts`, which must outlive the result unchanged; execve finds the end
// by the closing null.
std::vector<char*> guestProcessPointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::unique_ptr<GuestProcess> GuestProcess::start(const std::string& executable,
                                                  const std::vector<std::string>& arguments,
                                                  const std::map<std::string, std::string>& environment,
                                                  int inheritedFd) {
  // Everything the child needs is built before the fork: after it only system calls run.
  std::vector<std::string> argvTexts{executable};
  argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envTexts = guestProcessEnvironment(environment);
  std::vector<char*> argv = guestProcessPointers(argvTexts);
  std::vector<char*> envp = guestProcessPointers(envTexts);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return nullptr;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return nullptr;
  }
  if (pid == 0) {
    ::close(report[0]);
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The studio may have died before the death signal was armed.
    if (::getppid() != parent) ::_exit(127);
    // Clears FD_CLOEXEC in the child's own descriptor table, so the descriptor survives execve
    // under the same number.
    if (inheritedFd >= 0) ::fcntl(inheritedFd, F_SETFD, 0);
    ::execve(argv[0], argv.data(), envp.data());
    const int error = errno;
    (void)!::write(report[1], &error, sizeof(error));
    ::_exit(127);
  }
  ::close(report[1]);
  // The group is set on both sides, so a kill right after the start already reaches it.
  ::setpgid(pid, pid);
  int childError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &childError, sizeof(childError));
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  // A failed child is reaped here because no GuestProcess will own it and it would stay a zombie.
  if (got > 0) {
    int status;
    ::waitpid(pid, &status, 0);
    return nullptr;
  }
  return std::unique_ptr<GuestProcess>(new GuestProcess(pid));
}

GuestProcess::~GuestProcess() { terminate(); }

void GuestProcess::terminate() {
  if (reaped_) return;
  // Once reaped, the pid can be reused, so a second kill could hit an unrelated process.
  reaped_ = true;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int status;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace tovik::guesthost
