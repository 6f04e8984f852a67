#include "tools/tovik_git/git_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

extern char** environ;

namespace tovik_git {
namespace {

constexpr std::size_t kSaidLines = 40;
// Variables that would point git at another repository, index or working tree than the one asked.
const std::set<std::string> kRedirecting = {"GIT_DIR",        "GIT_WORK_TREE",        "GIT_INDEX_FILE",
                                            "GIT_COMMON_DIR", "GIT_OBJECT_DIRECTORY", "GIT_NAMESPACE",
                                            "GIT_CEILING_DIRECTORIES", "GIT_PREFIX"};

std::vector<std::string> childEnvironment(const GitCommandCall& call) {
  std::vector<std::string> out;
  std::set<std::string> replaced = kRedirecting;
  for (const auto& [name, value] : call.environment) replaced.insert(name);
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string entry = *at;
    const std::string name = entry.substr(0, entry.find('='));
    if (replaced.count(name) == 0) out.push_back(entry);
  }
  for (const auto& [name, value] : call.environment) out.push_back(name + "=" + value);
  return out;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

bool executableOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t at = 0;
  while (at <= folders.size()) {
    std::size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(at, end - at);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return true;
    at = end + 1;
  }
  return false;
}

void closeAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

}  // namespace

std::string workingTreeOf(git_repository* repo) {
  std::string root = git_repository_workdir(repo);
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool gitCommandInstalled() { return executableOnPath("git"); }

GitCommandRun runGitCommand(const OperationContext& context, const GitCommandCall& call) {
  if (!gitCommandInstalled())
    throw EngineError("unsupported_op", "the git command is not installed", {{"reason", "gitMissing"}});
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    closeAll({in[0], in[1], out[0], out[1], err[0], err[1]});
    throw EngineError("io", std::string("cannot start git: ") + std::strerror(errno));
  }
  std::vector<std::string> arguments = {"git", "-C", call.workdir};
  arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
  std::vector<std::string> environment = childEnvironment(call);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, "git", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  closeAll({in[0], out[1], err[1]});
  if (started != 0) {
    closeAll({in[1], out[0], err[0]});
    throw EngineError("unsupported_op", std::string("the git command could not be started: ") + std::strerror(started),
                      {{"reason", "gitMissing"}});
  }
  GitCommandRun run;
  std::size_t written = 0;
  int toChild = in[1];
  if (call.input.empty()) {
    close(toChild);
    toChild = -1;
  } else {
    fcntl(toChild, F_SETFL, fcntl(toChild, F_GETFL) | O_NONBLOCK);
  }
  int fromOut = out[0];
  int fromErr = err[0];
  bool killed = false;
  while (fromOut >= 0 || fromErr >= 0) {
    if (!killed && context.isCancelled()) {
      kill(pid, SIGTERM);
      killed = true;
    }
    pollfd fds[3];
    nfds_t count = 0;
    for (int fd : {fromOut, fromErr}) {
      if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
    }
    if (toChild >= 0) fds[count++] = {toChild, POLLOUT, 0};
    if (poll(fds, count, 200) < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      const int fd = fds[i].fd;
      if (fd == toChild) {
        const ssize_t sent = write(fd, call.input.data() + written, call.input.size() - written);
        if (sent > 0) written += static_cast<std::size_t>(sent);
        if (sent < 0 && errno != EAGAIN) written = call.input.size();
        if (written >= call.input.size()) {
          close(toChild);
          toChild = -1;
        }
        continue;
      }
      char buffer[65536];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        (fd == fromOut ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fd);
        (fd == fromOut ? fromOut : fromErr) = -1;
      }
    }
  }
  closeAll({toChild, fromOut, fromErr});
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  context.throwIfCancelled();
  return run;
}

std::string gitSaid(const GitCommandRun& run) {
  std::string text = run.err;
  if (!run.out.empty()) text += (text.empty() || text.back() == '\n' ? "" : "\n") + run.out;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
    at = end + 1;
  }
  std::string said;
  for (std::size_t i = lines.size() > kSaidLines ? lines.size() - kSaidLines : 0; i < lines.size(); ++i)
    said += (said.empty() ? "" : "\n") + lines[i];
  return said;
}

}  // namespace tovik_git
