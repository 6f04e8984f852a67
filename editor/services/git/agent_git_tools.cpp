/*
 * Answers an agent's git requests, on the repository of its working folder or, for a clone, in the
 * projects folder. onRepository() opens the repository, runs one of the report functions on it and
 * turns failures into an error reply. Push, pull and clone wrap their network work in a deferred
 * function and hand it to consent_; the agent's reply is made from the card that comes back, not
 * from the transfer's result. Deferred functions own copies of what they use, so they can run
 * after the request has been answered.
 */
#include "editor/services/git/agent_git_tools.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>

#include "editor/services/editor_locale.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/git_trust_texts.h"
#include "git/models/git_status.h"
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

using agent_tools::ConsentReply;
using agent_tools::StudioAnswer;
using agent_tools::StudioError;
using agent_tools::StudioReply;
namespace tools = agent_tools;

std::string shortCommitSha(const std::string& oid) { return oid.size() > 7 ? oid.substr(0, 7) : oid; }

std::shared_ptr<const editor_ui::EditorLocalizations> studioTexts() {
  return editor_ui::lookupEditorLocalizationsByName(editorLocale());
}

// The engine's failure for the agent; a project not trusted is refused in the person's words.
std::string failureText(const git::GitError& error) {
  const base::Json& detail = error.detail();
  const auto commands = detail.find("commands");
  // The person's wording needs both the reason and the list of commands, and texts for the current
  // locale. If one is absent, the plain form with the error's name and message is used.
  if (detail.value("reason", "") == "untrusted" && commands != detail.end()) {
    if (const auto texts = studioTexts())
      return editor_ui::gitUntrustedRefusal(*texts, git::gitRepoCommandsText(git::gitRepoCommandsFromJson(*commands)));
  }
  return std::string(git::gitErrorName(error.code())) + ": " + error.message();
}

// Only HEAD is read: the listing is held to the window's, not every file of a large tree.
base::Future<std::optional<std::string>> headOf(std::shared_ptr<git::GitRepo> repo) {
  auto reading = repo->status(git::kGitListedChanges);
  const git::GitStatus status = co_await reading;
  co_return status.headOid;
}

std::string isoCommitTime(git::GitTime time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  // Converted to UTC to match the literal Z in the format. The caller-owned tm avoids the static
  // buffer that gmtime shares between calls.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string agentEntryStatus(const git::GitStatusEntry& entry) {
  if (entry.conflicted) return "conflicted";
  // The working tree's state wins over the index, so a file staged as new and then edited shows
  // the edit; the index state shows only when the working tree has none.
  return entry.worktree == "none" ? entry.index : entry.worktree;
}

base::Future<StudioReply<tools::GitStatusReport>> statusReport(std::shared_ptr<git::GitRepo> repo) {
  auto awaited = repo->status();
  const git::GitStatus status = co_await awaited;
  tools::GitStatusReport report;
  report.branch = status.branch;
  report.upstream = status.upstream;
  report.ahead = status.ahead;
  report.behind = status.behind;
  report.state = status.state;
  for (const git::GitStatusEntry& entry : status.entries)
    report.changes.push_back({entry.path, agentEntryStatus(entry)});
  co_return report;
}

base::Future<StudioReply<tools::GitLogReport>> logReport(std::shared_ptr<git::GitRepo> repo,
                                                         tools::GitLogRequest request) {
  // No limit gives 20; 0 becomes 1 and 500 becomes 200. Clamping happens in the wide type, before
  // the cast, so a huge number cannot wrap to a small or negative one.
  const int limit = request.limit ? static_cast<int>(std::clamp<long long>(*request.limit, 1, 200)) : 20;
  auto awaited = repo->log(limit);
  const git::GitLog log = co_await awaited;
  tools::GitLogReport report;
  for (const git::GitCommit& commit : log.commits)
    report.commits.push_back(
        {shortCommitSha(commit.oid), commit.summary, commit.authorName, isoCommitTime(commit.time)});
  co_return report;
}

base::Future<StudioReply<tools::GitCommitReport>> commitReport(std::shared_ptr<git::GitRepo> repo,
                                                               tools::GitCommitRequest request) {
  if (request.message.empty())
    co_return StudioError{"a commit message is required — say what changed and why"};
  // HEAD is noted before committing because it is the only thing the crash branch can compare
  // with.
  auto before = headOf(repo);
  const std::optional<std::string> headBefore = co_await before;
  bool crashed = false;
  git::GitCommitResult result;
  try {
    auto awaited = repo->commit(request.message, std::move(request.paths));
    result = co_await awaited;
  } catch (const git::GitError& error) {
    // Other errors go on to onRepository(), which words them. A crash only sets a flag, since
    // co_await is not allowed inside a handler and the check needs to read the repository again.
    if (error.code() != git::GitErrorCode::engineCrashed) throw;
    crashed = true;
  }
  if (crashed) {
    // Whether git recorded the commit before the engine stopped: the repository, read again, says.
    auto after = headOf(repo);
    const std::optional<std::string> head = co_await after;
    // A commit moves HEAD, so a different id means it was recorded. In a repository without
    // commits headBefore is none, and whatever id is read now counts as new.
    const bool recorded = head && head != headBefore;
    const auto texts = studioTexts();
    const std::string said = texts ? editor_ui::gitCommitAfterCrash(*texts, recorded, head.value_or(""))
                                   : std::string(recorded ? "recorded" : "not recorded");
    if (!recorded) co_return StudioError{said};
    // Only the id is recovered after a crash; the file count and the left-out list keep the values
    // of an empty result.
    result.oid = *head;
  }
  co_return tools::GitCommitReport{shortCommitSha(result.oid), result.filesChanged, result.leftOut};
}

base::Future<StudioReply<tools::GitBranchReport>> branchReport(std::shared_ptr<git::GitRepo> repo,
                                                               tools::GitBranchRequest request) {
  // Creating takes precedence: when a request names both a branch to create and one to switch to,
  // the switch is not carried out.
  if (!request.create.empty()) {
    auto awaited = repo->createBranch(request.create, "HEAD");
    co_await awaited;
    co_return tools::GitBranchReport{request.create, true, {}};
  }
  if (!request.switchTo.empty()) {
    // The files are checked out with HEAD: HEAD moved alone would leave the old branch's files,
    // which would then read as the person's changes on the new one.
    auto awaited = repo->checkout(request.switchTo);
    co_await awaited;
    co_return tools::GitBranchReport{request.switchTo, false, {}};
  }
  auto awaited = repo->branches();
  const git::GitBranches branches = co_await awaited;
  tools::GitBranchReport report;
  for (const git::GitBranch& local : branches.local) {
    // The current branch stays empty when no local branch is marked as HEAD.
    if (local.isHead && report.current.empty()) report.current = local.name;
    report.branches.push_back(local.name);
  }
  co_return report;
}

// A password written into the address goes to the credential store, never into .git/config,
// and no listed address carries one back to the agent.
base::Future<StudioReply<tools::GitRemoteReport>> remoteReport(std::shared_ptr<git::GitRepo> repo,
                                                               tools::GitRemoteRequest request,
                                                               AgentGitTools::TokenKeeper keepToken) {
  if (const std::string& given = request.url; !given.empty()) {
    const std::string url = git::withoutPassword(given);
    if (const std::optional<std::string> token = git::passwordOf(given); token && !token->empty()) {
      // Refused before the remotes are touched, which is what the message's promise that nothing
      // was changed rests on. An address with an empty password needs no store.
      if (!keepToken) co_return StudioError{kNoTokenStore};
      // The token is stored before the address is written, so a failing store leaves the remotes
      // as they were. It is kept under the address without the password.
      auto kept = keepToken(url, *token);
      co_await kept;
    }
    auto listed = repo->remotes();
    const std::vector<git::GitRemote> before = co_await listed;
    const bool hasOrigin =
        std::any_of(before.begin(), before.end(), [](const git::GitRemote& r) { return r.name == "origin"; });
    // An existing origin gets its address replaced through the configuration; otherwise a remote
    // is added.
    if (hasOrigin) {
      auto awaited = repo->configSet({{"remote.origin.url", url}});
      co_await awaited;
    } else {
      auto awaited = repo->remoteAdd(url);
      co_await awaited;
    }
  }
  // Read again after a change, so the report shows the address just set. A request without an
  // address comes straight here and only lists.
  auto awaited = repo->remotes();
  const std::vector<git::GitRemote> remotes = co_await awaited;
  tools::GitRemoteReport report;
  for (const git::GitRemote& each : remotes)
    report.remotes.push_back({each.name, git::withoutPassword(each.fetchUrl.value_or(""))});
  co_return report;
}

// The deferred network operations; plain functions so their frames own everything they use.
base::Future<void> runDeferredNetwork(std::shared_ptr<git::GitRepo> repo, GitNetworkAct act,
                                      AgentGitTools::Credentials credentials) {
  std::optional<git::GitAuth> auth;
  if (credentials) {
    auto listed = repo->remotes();
    const std::vector<git::GitRemote> remotes = co_await listed;
    for (const git::GitRemote& remote : remotes) {
      // Credentials are looked up for origin alone, by its fetch address. Without a provider or
      // such a remote, auth stays none and the operation is tried without it.
      if (remote.name != "origin" || !remote.fetchUrl) continue;
      auto found = credentials(*remote.fetchUrl);
      auth = co_await found;
    }
  }
  if (act == GitNetworkAct::push) {
    // The branch is read when the push runs, not when it was asked for, so a switch made while
    // consent was pending decides what is pushed.
    auto statusRead = repo->status(git::kGitListedChanges);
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
  // The engine is asked for only now, when the clone runs; the provider, not an engine reference,
  // is what waits for consent.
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

// The last part of the address after a slash or colon, without ".git": "team/tool.git" and
// "host:tool.git" both give "tool". An address ending in a slash leaves nothing and gives
// "repository".
std::string AgentGitTools::folderFor(const std::string& url) {
  const size_t cut = url.find_last_of("/:");
  std::string name = cut == std::string::npos ? url : url.substr(cut + 1);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".git") == 0) name.resize(name.size() - 4);
  // "." and ".." would make the target the projects folder itself or its parent.
  if (name.empty() || name == "." || name == "..") return "repository";
  return name;
}

// Run is called with the opened repository and the folder and returns a future of the reply. Both
// the callable and the repository pointer live in this coroutine's frame until that future is
// done.
template <typename Reply, typename Run>
StudioAnswer<Reply> AgentGitTools::onRepository(Run run) {
  std::optional<Reply> answer;
  try {
    const std::optional<std::string> folder = workingFolder_ ? workingFolder_() : std::nullopt;
    // A missing provider, no folder and an empty folder get the same reply, before the engine is
    // asked for anything.
    if (!folder || folder->empty()) {
      answer = StudioError{kNoAgentWorkingFolder};
    } else {
      auto opened = engine_().open(*folder);
      std::shared_ptr<git::GitRepo> repo = co_await opened;
      auto running = run(repo, *folder);
      answer = co_await running;
    }
  } catch (const git::GitError& error) {
    // Git errors are handled apart from other exceptions because failureText() needs their code
    // and detail.
    answer = StudioError{failureText(error)};
  } catch (const std::exception& error) {
    answer = StudioError{error.what()};
  }
  // Reached after success and after the failures handled above, so the callback hears of refused
  // requests as well.
  if (answered_) answered_();
  co_return answer;
}

StudioAnswer<StudioReply<tools::GitStatusReport>> AgentGitTools::status() {
  return onRepository<StudioReply<tools::GitStatusReport>>(
      [](std::shared_ptr<git::GitRepo> repo, const std::string&) { return statusReport(std::move(repo)); });
}

StudioAnswer<StudioReply<tools::GitLogReport>> AgentGitTools::log(tools::GitLogRequest request) {
  return onRepository<StudioReply<tools::GitLogReport>>(
      [request](std::shared_ptr<git::GitRepo> repo, const std::string&) {
        return logReport(std::move(repo), request);
      });
}

StudioAnswer<StudioReply<tools::GitCommitReport>> AgentGitTools::commit(tools::GitCommitRequest request) {
  return onRepository<StudioReply<tools::GitCommitReport>>(
      [request](std::shared_ptr<git::GitRepo> repo, const std::string&) {
        return commitReport(std::move(repo), request);
      });
}

StudioAnswer<StudioReply<tools::GitBranchReport>> AgentGitTools::branch(tools::GitBranchRequest request) {
  return onRepository<StudioReply<tools::GitBranchReport>>(
      [request](std::shared_ptr<git::GitRepo> repo, const std::string&) {
        return branchReport(std::move(repo), request);
      });
}

StudioAnswer<StudioReply<tools::GitRemoteReport>> AgentGitTools::remote(tools::GitRemoteRequest request) {
  // The keeper is copied when the request is made, so the one set at that moment serves it to the
  // end.
  return onRepository<StudioReply<tools::GitRemoteReport>>(
      [request, keeper = tokenKeeper_](std::shared_ptr<git::GitRepo> repo, const std::string&) {
        return remoteReport(std::move(repo), request, keeper);
      });
}

StudioAnswer<ConsentReply<tools::GitTransferReport>> AgentGitTools::push() {
  return transfer(GitNetworkAct::push);
}

StudioAnswer<ConsentReply<tools::GitTransferReport>> AgentGitTools::pull() {
  return transfer(GitNetworkAct::pull);
}

StudioAnswer<ConsentReply<tools::GitTransferReport>> AgentGitTools::transfer(GitNetworkAct act) {
  return onRepository<ConsentReply<tools::GitTransferReport>>(
      [this, act](std::shared_ptr<git::GitRepo> repo,
                  const std::string& folder) -> base::Future<ConsentReply<tools::GitTransferReport>> {
        // Copied into a local so that the deferred function captures it and the repository pointer
        // but not this object. The shared pointer keeps the repository alive for as long as the
        // function is kept.
        Credentials credentials = credentials_;
        std::function<base::Future<void>()> deferred = [repo, act, credentials] {
          return runDeferredNetwork(repo, act, credentials);
        };
        // Consent is asked only once the repository is open, so a folder that cannot be opened is
        // answered with an error and the person is not bothered.
        return consent_(act, folder, std::move(deferred)).then([](tools::ConsentCard card) {
          return tools::consentReply<tools::GitTransferReport>(card);
        });
      });
}

// Does not go through onRepository(), as a clone needs neither a working folder nor an open
// repository; hence its own call of answered_.
StudioAnswer<ConsentReply<tools::GitCloneReport>> AgentGitTools::clone(tools::GitCloneRequest request) {
  auto asked = askToClone(std::move(request));
  std::optional<ConsentReply<tools::GitCloneReport>> answer = co_await asked;
  if (answered_) answered_();
  co_return answer;
}

base::Future<ConsentReply<tools::GitCloneReport>> AgentGitTools::askToClone(tools::GitCloneRequest request) {
  const std::string url = request.url;
  if (url.empty()) co_return StudioError{"a repository url is required"};
  std::optional<std::string> projects;
  if (projectsFolder_) {
    auto ensured = projectsFolder_();
    projects = co_await ensured;
  }
  if (!projects || projects->empty())
    co_return StudioError{"there is nowhere to put it — the projects folder is not available"};
  const std::string target = (std::filesystem::path(*projects) / folderFor(url)).string();
  std::error_code ignored;
  // An existing empty folder is accepted as the target. The error_code overloads report a path
  // that cannot be examined without throwing.
  if (std::filesystem::exists(target, ignored) && !std::filesystem::is_empty(target, ignored))
    co_return StudioError{"`" + target + "` already exists and is not empty — nothing was cloned"};
  const std::optional<std::string> branch = request.branch;
  EngineProvider engine = engine_;
  std::optional<std::string> defaultBranch;
  // The default branch is settled at the time of asking, unlike the engine, which is fetched when
  // the clone runs.
  if (defaultBranch_) defaultBranch = defaultBranch_();
  std::function<base::Future<void>()> deferred = [engine, target, url, branch, defaultBranch] {
    return cloneDeferred(engine, target, url, branch, defaultBranch);
  };
  // The person is asked about the target folder, and the deferred clone captured that same value,
  // so what is approved is where it goes.
  auto asked = consent_(GitNetworkAct::clone, target, std::move(deferred));
  const tools::ConsentCard card = co_await asked;
  co_return tools::consentReply<tools::GitCloneReport>(card);
}

}  // namespace tovik::editor
