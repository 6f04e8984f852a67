/*
 * Looks up helper programs and runs them to completion, collecting their standard output through a
 * pipe. The pipe is read to its end before the child is waited for; in the other order, a child
 * that writes more than the pipe holds would never exit. The calling thread is blocked throughout.
 */
#include "native/deskbridge/child_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/process/child_environment.h"

namespace tovik::deskbridge {

std::optional<std::string> findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path || program.empty() || program.find('/') != std::string::npos) return std::nullopt;
  std::string folders(path);
  size_t start = 0;
  while (start <= folders.size()) {
    // npos exceeds the size, so the last folder ends at the size; start then becomes size + 1 and
    // ends the loop.
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    struct stat info {};
    // Folders can pass the X_OK test too, hence the check for a regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

std::optional<ChildOutput> runChildProgram(const std::string& executable, const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  // Both ends close by themselves when the child executes; the copy that dup2 makes on standard
  // output does not carry the flag and stays open.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = base::inheritableEnvironmentEntries();
  std::vector<char*> envp = base::environmentPointers(environment);
  pid_t child = 0;
  const int started = ::posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // posix_spawn returns the error number itself, and no child exists to wait for in this case.
  if (started != 0) {
    ::close(pipeEnds[0]);
    return std::nullopt;
  }
  ChildOutput output;
  char buffer[4096];
  // End of file comes only when every write end is closed, which is why the parent has closed its
  // own already.
  for (;;) {
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof(buffer));
    if (got > 0) {
      output.standardOutput.append(buffer, size_t(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and is reported as -1.
  output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace tovik::deskbridge
