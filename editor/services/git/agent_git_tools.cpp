#include "editor/services/git/agent_git_tools.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "base/json/json.h"
#include "git/protocol/git_error.h"
#include "git/protocol/git_error_code.h"
#include "git/sidecar/git_repo.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "git/ssh/git_url.h"

namespace tovik::editor {
namespace {

constexpr const char* kNoAgentWorkingFolder =
    "The agent has no working directory, so there is no repository to look at. Open a project first "
    "(`tovik_open_project`) or create one.";

constexpr const char* kNoTokenStore =
    "the address holds a token, and there is no credential store to keep it in — give the address "
    "without it; nothing was changed";

std::string trimmedArgument(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

base::Json gitErrorMap(const std::string& message) { return base::Json{{"error", message}}; }

// A text argument, trimmed; absent or null gives "", another type throws with the key named.
std::string textArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || args[key].is_null()) return "";
  if (!args[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a string");
  return trimmedArgument(args[key].get<std::string>());
}

std::string shortCommitSha(const std::string& oid) { return oid.size() > 7 ? oid.substr(0, 7) : oid; }

std::string isoCommitTime(git::GitTime time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string agentEntryStatus(const git::GitStatusEntry& entry) {
  if (entry.conflicted) return "conflicted";
  return entry.worktree == "none" ? entry.index : entry.worktree;
}

base::Future<base::Json> statusMap(std::shared_ptr<git::GitRepo> repo) {
  auto awaited = repo->status();
  const git::GitStatus status = co_await awaited;
  base::Json answer{{"branch", status.branch ? base::Json(*status.branch) : base::Json(nullptr)}};
  if (status.upstream) answer["upstream"] = *status.upstream;
  answer["ahead"] = status.ahead;
  answer["behind"] = status.behind;
  answer["state"] = status.state;
  base::Json changes = base::Json::array();
  for (const git::GitStatusEntry& entry : status.entries)
    changes.push_back({{"path", entry.path}, {"status", agentEntryStatus(entry)}});
  answer["changes"] = std::move(changes);
  co_return answer;
}

base::Future<base::Json> logMap(std::shared_ptr<git::GitRepo> repo, base::Json args) {
  int limit = 20;
  if (args.is_object() && args.contains("limit") && args["limit"].is_number_integer())
    limit = static_cast<int>(std::clamp<long long>(args["limit"].get<long long>(), 1, 200));
  auto awaited = repo->log(limit);
  const git::GitLog log = co_await awaited;
  base::Json commits = base::Json::array();
  for (const git::GitCommit& commit : log.commits) {
    commits.push_back({{"sha", shortCommitSha(commit.oid)},
                       {"message", commit.summary},
                       {"author", commit.authorName},
                       {"date", isoCommitTime(commit.time)}});
  }
  co_return base::Json{{"commits", std::move(commits)}};
}

base::Future<base::Json> commitMap(std::shared_ptr<git::GitRepo> repo, base::Json args) {
  const std::string message = textArgument(args, "message");
  if (message.empty()) co_return gitErrorMap("a commit message is required — say what changed and why");
  std::optional<std::vector<std::string>> paths;
  if (args.contains("paths") && !args["paths"].is_null()) {
    if (!args["paths"].is_array()) throw std::invalid_argument("\"paths\" must be a list");
    paths.emplace();
    for (const base::Json& path : args["paths"])
      paths->push_back(path.is_string() ? path.get<std::string>() : path.dump());
  }
  auto awaited = repo->commit(message, std::move(paths));
  const git::GitCommitResult result = co_await awaited;
  co_return base::Json{{"sha", shortCommitSha(result.oid)}, {"files", result.filesChanged}, {"leftOut", result.leftOut}};
}

base::Future<base::Json> branchMap(std::shared_ptr<git::GitRepo> repo, base::Json args) {
  if (const std::string create = textArgument(args, "create"); !create.empty()) {
    auto awaited = repo->createBranch(create, "HEAD");
    co_await awaited;
    co_return base::Json{{"current", create}, {"created", true}};
  }
  if (const std::string target = textArgument(args, "switch"); !target.empty()) {
    auto awaited = repo->checkout(target);
    co_await awaited;
    co_return base::Json{{"current", target}, {"created", false}};
  }
  auto awaited = repo->branches();
  const git::GitBranches branches = co_await awaited;
  std::string current;
  base::Json names = base::Json::array();
  for (const git::GitBranch& local : branches.local) {
    if (local.isHead && current.empty()) current = local.name;
    names.push_back(local.name);
  }
  co_return base::Json{{"current", current}, {"branches", std::move(names)}};
}

// A password written into the address goes to the credential store, never into .git/config,
// and no listed address carries one back to the agent.
base::Future<base::Json> remoteMap(std::shared_ptr<git::GitRepo> repo, base::Json args,
                                   AgentGitTools::TokenKeeper keepToken) {
  if (const std::string given = textArgument(args, "url"); !given.empty()) {
    const std::string url = git::withoutPassword(given);
    if (const std::optional<std::string> token = git::passwordOf(given); token && !token->empty()) {
      if (!keepToken) co_return gitErrorMap(kNoTokenStore);
      auto kept = keepToken(url, *token);
      co_await kept;
    }
    auto listed = repo->remotes();
    const std::vector<git::GitRemote> before = co_await listed;
    const bool hasOrigin =
        std::any_of(before.begin(), before.end(), [](const git::GitRemote& r) { return r.name == "origin"; });
    if (hasOrigin) {
      auto awaited = repo->configSet({{"remote.origin.url", url}});
      co_await awaited;
    } else {
      auto awaited = repo->remoteAdd(url);
      co_await awaited;
    }
  }
  auto awaited = repo->remotes();
  const std::vector<git::GitRemote> remotes = co_await awaited;
  base::Json list = base::Json::array();
  for (const git::GitRemote& each : remotes)
    list.push_back({{"name", each.name}, {"url", git::withoutPassword(each.fetchUrl.value_or(""))}});
  co_return base::Json{{"remotes", std::move(list)}};
}

// The deferred network operations; plain functions so their frames own everything they use.
base::Future<void> runDeferredNetwork(std::shared_ptr<git::GitRepo> repo, GitNetworkAct act,
                                      AgentGitTools::Credentials credentials) {
  std::optional<git::GitAuth> auth;
  if (credentials) {
    auto listed = repo->remotes();
    const std::vector<git::GitRemote> remotes = co_await listed;
    for (const git::GitRemote& remote : remotes) {
      if (remote.name != "origin" || !remote.fetchUrl) continue;
      auto found = credentials(*remote.fetchUrl);
      auth = co_await found;
    }
  }
  if (act == GitNetworkAct::push) {
    auto statusRead = repo->status();
    const git::GitStatus now = co_await statusRead;
    auto pushed = repo->push(auth, now.branch, false);
    co_await pushed;
  } else {
    auto pulled = repo->pull(auth, git::PullStrategy::merge);
    co_await pulled;
  }
}

base::Future<void> cloneDeferred(std::function<git::SidecarGitEngine&()> engine, std::string target,
                                 std::string url, std::optional<std::string> branch,
                                 std::optional<std::string> defaultBranch) {
  auto cloned = engine().clone(target, url, branch, defaultBranch);
  co_await cloned;
}

}  // namespace

std::string gitNetworkActName(GitNetworkAct act) {
  switch (act) {
    case GitNetworkAct::push:
      return "push";
    case GitNetworkAct::pull:
      return "pull";
    case GitNetworkAct::clone:
      return "clone";
  }
  return "push";
}

AgentGitTools::AgentGitTools(EngineProvider engine, FolderProvider workingFolder, NetworkConsent consent,
                             ProjectsFolder projectsFolder)
    : engine_(std::move(engine)),
      workingFolder_(std::move(workingFolder)),
      consent_(std::move(consent)),
      projectsFolder_(std::move(projectsFolder)) {}

std::string AgentGitTools::folderFor(const std::string& url) {
  const size_t cut = url.find_last_of("/:");
  std::string name = cut == std::string::npos ? url : url.substr(cut + 1);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".git") == 0) name.resize(name.size() - 4);
  if (name.empty() || name == "." || name == "..") return "repository";
  return name;
}

base::Future<std::optional<base::Json>> AgentGitTools::call(std::string op, base::Json args) {
  if (op == "clone") {
    auto cloned = clone(std::move(args));
    base::Json answer = co_await cloned;
    co_return answer;
  }
  std::optional<base::Json> answer;
  try {
    auto done = dispatch(std::move(op), std::move(args));
    answer = co_await done;
  } catch (const git::GitError& error) {
    answer = gitErrorMap(std::string(git::gitErrorName(error.code())) + ": " + error.message());
  } catch (const std::exception& error) {
    answer = gitErrorMap(error.what());
  }
  co_return answer;
}

base::Future<base::Json> AgentGitTools::dispatch(std::string op, base::Json args) {
  const std::optional<std::string> folder = workingFolder_ ? workingFolder_() : std::nullopt;
  if (!folder || folder->empty()) co_return gitErrorMap(kNoAgentWorkingFolder);
  static const char* const kOperations[] = {"status", "log", "commit", "branch", "remote", "push", "pull"};
  if (std::find(std::begin(kOperations), std::end(kOperations), op) == std::end(kOperations))
    co_return gitErrorMap("unknown git op: " + op);
  auto opened = engine_().open(*folder);
  std::shared_ptr<git::GitRepo> repo = co_await opened;
  base::Future<base::Json> running = [&]() -> base::Future<base::Json> {
    if (op == "status") return statusMap(repo);
    if (op == "log") return logMap(repo, args);
    if (op == "commit") return commitMap(repo, args);
    if (op == "branch") return branchMap(repo, args);
    if (op == "remote") return remoteMap(repo, args, tokenKeeper_);
    const GitNetworkAct act = op == "push" ? GitNetworkAct::push : GitNetworkAct::pull;
    Credentials credentials = credentials_;
    std::function<base::Future<void>()> deferred = [repo, act, credentials] {
      return runDeferredNetwork(repo, act, credentials);
    };
    return consent_(act, *folder, std::move(deferred));
  }();
  base::Json answer = co_await running;
  co_return answer;
}

base::Future<base::Json> AgentGitTools::clone(base::Json args) {
  const std::string url = textArgument(args, "url");
  if (url.empty()) co_return gitErrorMap("a repository url is required");
  std::optional<std::string> projects;
  if (projectsFolder_) {
    auto ensured = projectsFolder_();
    projects = co_await ensured;
  }
  if (!projects || projects->empty())
    co_return gitErrorMap("there is nowhere to put it — the projects folder is not available");
  const std::string target = (std::filesystem::path(*projects) / folderFor(url)).string();
  std::error_code ignored;
  if (std::filesystem::exists(target, ignored) && !std::filesystem::is_empty(target, ignored))
    co_return gitErrorMap("`" + target + "` already exists and is not empty — nothing was cloned");
  const std::string branchName = textArgument(args, "branch");
  std::optional<std::string> branch;
  if (!branchName.empty()) branch = branchName;
  EngineProvider engine = engine_;
  std::optional<std::string> defaultBranch;
  if (defaultBranch_) defaultBranch = defaultBranch_();
  std::function<base::Future<void>()> deferred = [engine, target, url, branch, defaultBranch] {
    return cloneDeferred(engine, target, url, branch, defaultBranch);
  };
  auto asked = consent_(GitNetworkAct::clone, target, std::move(deferred));
  base::Json answer = co_await asked;
  co_return answer;
}

}  // namespace tovik::editor
