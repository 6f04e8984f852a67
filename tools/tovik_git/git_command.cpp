#include "tools/tovik_git/git_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "tools/tovik_git/repository_commands.h"
#include "tools/tovik_git/secret_redaction.h"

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

// The path of `name` on the engine's PATH; empty when there is none.
std::string executableOnPath(const std::string& name) {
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
      return candidate;
    at = end + 1;
  }
  return {};
}

void closeAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

void endGroup(int) { kill(0, SIGKILL); }

// The first child leads a process group of its own and stands for it: when the engine dies it
// ends the whole group (git, its hooks and whatever they left running), and otherwise it waits for
// git and exits as git did. Only calls that are safe after fork in a threaded program.
[[noreturn]] void superviseGit(pid_t engine, int in, int out, int err, const char* program, char** argv,
                               char** envp) {
  setpgid(0, 0);
  // Only the three pipes: another request's pipe held here would keep its git waiting.
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  close_range(3, ~0U, 0);
  struct sigaction ending {};
  ending.sa_handler = endGroup;
  sigaction(SIGHUP, &ending, nullptr);
  // A cancel sends the group SIGTERM: git takes its locks away and ends, and so does this one then.
  signal(SIGTERM, SIG_IGN);
  signal(SIGPIPE, SIG_DFL);
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != engine) endGroup(0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const pid_t git = fork();
  if (git == 0) {
    signal(SIGHUP, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    execve(program, argv, envp);
    _exit(127);
  }
  if (git < 0) _exit(126);
  int status = 0;
  while (waitpid(git, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// The bytes that are there now, without waiting for a writer that may never close.
void drainNow(int fd, std::string& into) {
  if (fd < 0) return;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  char buffer[65536];
  while (true) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return;
  }
}

std::vector<std::string> gitArguments(const OperationContext& context, const GitCommandCall& call) {
  std::vector<std::string> arguments = {"git", "-C", call.workdir};
  // A project the person has not trusted runs nothing it names; git itself still may run with
  // its own settings held to the safe side.
  if (!folderTrusted(context.config, call.workdir)) {
    const std::vector<RepositoryCommand> named = repositoryCommandsFrom(call.workdir);
    if (!named.empty()) refuseUntrusted(named);
    const std::vector<std::string> overrides = untrustedOverrides();
    arguments.insert(arguments.end(), overrides.begin(), overrides.end());
  }
  arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
  return arguments;
}

constexpr int kCancelGraceMs = 2000;

}  // namespace

std::string workingTreeOf(git_repository* repo) {
  std::string root = git_repository_workdir(repo);
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool gitCommandInstalled() { return !executableOnPath("git").empty(); }

GitCommandRun runGitCommand(const OperationContext& context, const GitCommandCall& call) {
  const std::string program = executableOnPath("git");
  if (program.empty())
    throw EngineError("unsupported_op", "the git command is not installed", {{"reason", "gitMissing"}});
  std::vector<std::string> arguments = gitArguments(context, call);
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    closeAll({in[0], in[1], out[0], out[1], err[0], err[1]});
    throw EngineError("io", std::string("cannot start git: ") + std::strerror(errno));
  }
  std::vector<std::string> environment = childEnvironment(call);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  const pid_t engine = getpid();
  const pid_t pid = fork();
  if (pid == 0) superviseGit(engine, in[0], out[1], err[1], program.c_str(), argv.data(), envp.data());
  const int started = pid < 0 ? errno : 0;
  closeAll({in[0], out[1], err[1]});
  if (started != 0) {
    closeAll({in[1], out[0], err[0]});
    throw EngineError("unsupported_op", std::string("the git command could not be started: ") + std::strerror(started),
                      {{"reason", "gitMissing"}});
  }
  // Also here: a signal sent before the child's own setpgid finds the group.
  setpgid(pid, pid);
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
  int status = 0;
  bool ended = false;
  int cancelledFor = -1;
  // Until git ends: what a hook left running may hold the pipes open long after.
  while (!ended) {
    if (context.isCancelled()) {
      if (cancelledFor < 0) kill(-pid, SIGTERM);
      if (cancelledFor >= kCancelGraceMs) kill(-pid, SIGKILL);
      cancelledFor = std::max(cancelledFor, 0);
    }
    pollfd fds[3];
    nfds_t count = 0;
    for (int fd : {fromOut, fromErr}) {
      if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
    }
    if (toChild >= 0) fds[count++] = {toChild, POLLOUT, 0};
    const int waited = count > 0 ? poll(fds, count, 100) : poll(nullptr, 0, 100);
    if (cancelledFor >= 0) cancelledFor += 100;
    if (waited < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < count && waited > 0; ++i) {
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
    // Seen ended but not reaped yet, so that its group's id is not given to another process first.
    siginfo_t info{};
    const int seen = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    ended = (seen == 0 && info.si_pid == pid) || (seen < 0 && errno == ECHILD);
  }
  // Git's answer is complete: nothing it started outlives it.
  kill(-pid, SIGKILL);
  drainNow(fromOut, run.out);
  drainNow(fromErr, run.err);
  closeAll({toChild, fromOut, fromErr});
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  context.throwIfCancelled();
  return run;
}

std::vector<std::string> gitRecords(const std::string& text, char separator) {
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(separator, at);
    if (end == std::string::npos) end = text.size();
    records.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return records;
}

std::string gitSaid(const GitCommandRun& run) {
  std::string text = run.err;
  if (!run.out.empty()) text += (text.empty() || text.back() == '\n' ? "" : "\n") + run.out;
  std::vector<std::string> lines;
  for (std::string line : gitRecords(text, '\n')) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  std::string said;
  for (std::size_t i = lines.size() > kSaidLines ? lines.size() - kSaidLines : 0; i < lines.size(); ++i)
    said += (said.empty() ? "" : "\n") + lines[i];
  // A hook that scans for secrets names what it found.
  return redactKeyLike(said);
}

}  // namespace tovik_git
