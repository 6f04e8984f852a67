/*
 * Finds the folder that new projects go in: a lookup names the documents folder, the home folder
 * or "." replaces a missing answer, and "/TovikProjects" is appended. The default lookup runs a
 * child program and reads its answer through a pipe, so a call blocks until that child has exited.
 * A failure on the way becomes nullopt, which leads to the fallback.
 */
#include "editor/services/default_projects_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "base/process/child_environment.h"

namespace tovik::editor {

std::optional<std::string> desktopDocumentsFolder() {
  int channel[2];
  // Both pipe ends close on exec; the child keeps only the copy that dup2 puts on its stdout.
  if (::pipe2(channel, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "xdg-user-dir";
  char which[] = "DOCUMENTS";
  char* arguments[] = {program, which, nullptr};
  std::vector<std::string> environment = base::inheritableEnvironmentEntries();
  std::vector<char*> envp = base::environmentPointers(environment);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, program, &actions, nullptr, arguments, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(channel[1]);
  std::string output;
  if (spawned == 0) {
    std::array<char, 512> buffer{};
    ssize_t count = 0;
    // Drains the pipe before waiting for the child, which could otherwise block on a full pipe.
    // End of file comes only because the parent has closed its own write end.
    while ((count = ::read(channel[0], buffer.data(), buffer.size())) > 0)
      output.append(buffer.data(), std::size_t(count));
  }
  ::close(channel[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // Only an absolute path is accepted, so an empty answer or a relative one counts as none.
  if (output.empty() || output.front() != '/') return std::nullopt;
  return output;
}

std::string defaultProjectsFolder(const DocumentsFolderLookup& documents) {
  std::optional<std::string> folder = documents ? documents() : desktopDocumentsFolder();
  if (!folder || folder->empty()) {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".");
  }
  while (folder->size() > 1 && folder->back() == '/') folder->pop_back();
  return *folder + "/TovikProjects";
}

}  // namespace tovik::editor
