/*
 * Small stateless helpers for starting and reaping children: they build error texts, close
 * descriptors, decode wait statuses and lay out exec's arguments.
 */
#include "base/process/process_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace base {

std::string processSystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

void closeProcessFd(int& fd) {
  // Descriptor 0 is valid, so only -1 means closed, and a second call does nothing.
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int processExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1;
}

std::vector<char*> argvPointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& each : strings) pointers.push_back(each.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace base
