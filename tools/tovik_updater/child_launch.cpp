#include "tools/tovik_updater/child_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tovik::updater {

int launch(const std::string& program) {
  const pid_t child = fork();
  if (child != 0) return child < 0 ? -1 : static_cast<int>(child);
  setsid();
  if (const int null = open("/dev/null", O_RDWR); null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (null > 2) close(null);
  }
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  execv(argv[0], argv);
  _exit(127);
}

bool hasEnded(int pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) return true;
  return kill(pid, 0) != 0 && errno == ESRCH;
}

void stop(int pid, std::chrono::milliseconds grace) {
  if (hasEnded(pid)) return;
  // The whole session it started goes with it.
  kill(-pid, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + grace;
  while (!hasEnded(pid) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!hasEnded(pid)) {
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace tovik::updater
