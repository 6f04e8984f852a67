// The session's branch operations: deleting and syncing a branch, and landing a feature branch
// on the default one by stages that a stop on conflicts resumes.
#include "git/protocol/git_error.h"
#include "git/session/git_error_name.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_repo.h"

namespace tovik::editor {
namespace {

std::string integrationName(project::GitIntegration integration) {
  switch (integration) {
    case project::GitIntegration::merge:
      return "merge";
    case project::GitIntegration::squash:
      return "squash";
    case project::GitIntegration::rebase:
      break;
  }
  return "rebase";
}

}  // namespace

bool GitSession::isFeature() const {
  const std::string branch = status_.branch.value_or("");
  return !branch.empty() && branch != defaultBranch();
}

void GitSession::askDeleteBranch(const std::string& name) {
  if (name.empty() || name == status_.branch.value_or("") || name == defaultBranch()) return;
  pending_ = GitPending{GitPendingKind::deleteBranch, name, name, ""};
  notifyListeners();
}

base::Future<void> GitSession::deleteBranchNow(std::string name) {
  if (!repo_ || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  std::function<base::Future<void>()> body = [repo, name]() -> base::Future<void> {
    auto deleted = repo->deleteBranch(name);
    co_await deleted;
  };
  base::Future<void> done = run("checkout", std::move(body));
  co_await done;
}

base::Future<void> GitSession::syncBranch() {
  if (!repo_ || !busyOp_.empty()) co_return;
  if (remote_.isConnected()) {
    std::shared_ptr<git::GitRepo> repo = repo_;
    std::optional<git::GitStatus> status;
    try {
      auto read = repo->status(git::kGitListedChanges);
      status = co_await read;
    } catch (const git::GitError& error) {
      fail(error);
      notifyListeners();
      co_return;
    }
    if (status->hasUpstream()) {
      auto pulled = pull();
      co_await pulled;
      co_return;
    }
  }
  refresh();
}

void GitSession::askFinish() {
  if (!isFeature() || !busyOp_.empty()) return;
  const project::GitPolicy rules = policy();
  std::string note = "keep";
  if (rules.deleteBranchOnFinish) note = remote_.isConnected() && status_.hasUpstream() ? "alsoRemote" : "";
  pending_ = GitPending{GitPendingKind::finish, status_.branch.value_or(""),
                        integrationName(rules.integration), note};
  notifyListeners();
}

base::Future<void> GitSession::finishNow() {
  if (!repo_ || !isFeature() || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  finishBranch_ = status_.branch.value_or("");
  base::Future<void> done = run("finish", [this, repo] { return land(repo, finishBranch_, "pullMain"); });
  co_await done;
}

std::string GitSession::nextLandingStage(const std::string& stage) const {
  if (stage == "pullMain")
    return policy().integration == project::GitIntegration::rebase ? "rebase" : "merge";
  if (stage == "rebase") return "afterRebase";
  return "done";
}

base::Future<void> GitSession::land(std::shared_ptr<git::GitRepo> repo, std::string branch,
                                    std::string stage) {
  const std::string main = defaultBranch();
  const project::GitPolicy rules = policy();
  std::optional<git::GitAuth> credentials;
  if (remote_.isConnected()) {
    auto auth = authFor(remote_.url);
    credentials = co_await auth;
  }
  // A stage that stops on conflicts is where continuing picks the landing up again.
  auto stopped = [this, &stage](const git::GitMergeOutcome& outcome) {
    if (!outcome.isConflict()) return false;
    finishStage_ = stage;
    conflictSource_ = "finish";
    state_ = GitSessionState::conflicts;
    return true;
  };
  if (stage == "pullMain") {
    serverBranchToDelete_.clear();
    if (remote_.isConnected() && rules.deleteBranchOnFinish) {
      auto listed = repo->branches();
      const git::GitBranches branches = co_await listed;
      for (const git::GitBranch& local : branches.local)
        if (local.name == branch && local.upstream && local.behind == 0) serverBranchToDelete_ = branch;
    }
    auto toMain = repo->checkout(main);
    co_await toMain;
    if (remote_.isConnected()) {
      auto read = repo->status(git::kGitListedChanges);
      const git::GitStatus status = co_await read;
      if (status.hasUpstream()) {
        auto pulled = repo->pull(credentials, git::PullStrategy::ffOnly);
        if (stopped(co_await pulled)) co_return;
      }
    }
    stage = nextLandingStage(stage);
  }
  if (stage == "rebase") {
    auto toBranch = repo->checkout(branch);
    co_await toBranch;
    auto rebased = repo->rebase(main);
    if (stopped(co_await rebased)) co_return;
    stage = "afterRebase";
  }
  if (stage == "afterRebase") {
    auto toMain = repo->checkout(main);
    co_await toMain;
    auto merged = repo->merge(branch, git::PullStrategy::ffOnly);
    if (stopped(co_await merged)) co_return;
    stage = "done";
  }
  if (stage == "merge") {
    auto merged = repo->merge(branch, git::PullStrategy::merge);
    if (stopped(co_await merged)) co_return;
  }
  if (rules.deleteBranchOnFinish) {
    auto deleted = repo->deleteBranch(branch);
    co_await deleted;
  }
  if (serverBranchToDelete_ == branch) {
    try {
      auto removed = repo->push(credentials, branch, true);
      co_await removed;
    } catch (const git::GitError& error) {
      logLine("[git] the finished branch stays on the server: " + gitErrorName(error));
    }
    serverBranchToDelete_.clear();
  }
  finishBranch_.clear();
  finishStage_.clear();
  conflictSource_.clear();
  outcome_ = GitOutcome::finished;
  outcomeLabel_ = branch;
}

base::Future<void> GitSession::finishResume() {
  if (finishBranch_.empty() || !repo_) co_return;
  const std::string stage = nextLandingStage(finishStage_);
  auto landed = land(repo_, finishBranch_, stage);
  co_await landed;
}

}  // namespace tovik::editor
