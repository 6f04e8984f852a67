// The session's git section of project.json: the mirrored origin and the branch policy.
#include "base/json/json.h"
#include "git/protocol/git_error.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_repo.h"
#include "git/ssh/git_url.h"

namespace tovik::editor {

std::string gitOutcomeName(GitOutcome outcome) {
  switch (outcome) {
    case GitOutcome::committed:
      return "committed";
    case GitOutcome::committedAndPushed:
      return "committedAndPushed";
    case GitOutcome::switched:
      return "switched";
    case GitOutcome::connected:
      return "connected";
    case GitOutcome::disconnected:
      return "disconnected";
    case GitOutcome::pushed:
      return "pushed";
    case GitOutcome::pulled:
      return "pulled";
    case GitOutcome::fetched:
      return "fetched";
    case GitOutcome::finished:
      return "finished";
  }
  return "";
}

void GitSession::manifestChanged(const std::optional<project::ProjectManifest>& manifest) {
  std::optional<project::ProjectGit> git = manifest ? manifest->git : std::nullopt;
  if (git == git_) return;
  git_ = std::move(git);
  notifyListeners();
}

project::GitPolicy GitSession::policy() const { return git_ ? git_->policy : project::GitPolicy{}; }

std::string GitSession::defaultBranch() const {
  return git_ && !git_->defaultBranch.empty() ? git_->defaultBranch : "main";
}

std::optional<project::ProjectManifest> GitSession::readManifest() const {
  if (!root_ || !project_.manifest) return std::nullopt;
  return project_.manifest(*root_);
}

base::Future<void> GitSession::saveManifest(project::ProjectManifest manifest) {
  if (!root_ || !project_.saveManifest) co_return;
  const std::string root = *root_;
  auto saved = project_.saveManifest(root, manifest);
  co_await saved;
  if (root_ == root) git_ = manifest.git;
}

base::Future<void> GitSession::setPolicy(std::string key, std::string value) {
  project::GitPolicyChanges changes;
  const bool on = value == "true";
  if (key == "integration") {
    changes.integration = value == "merge"    ? project::GitIntegration::merge
                          : value == "squash" ? project::GitIntegration::squash
                                              : project::GitIntegration::rebase;
  } else if (key == "protectMain") {
    changes.protectMain = on;
  } else if (key == "deleteBranchOnFinish") {
    changes.deleteBranchOnFinish = on;
  } else if (key == "pushOnCommit") {
    changes.pushOnCommit = on;
  } else if (key == "requireUpToDateBeforePush") {
    changes.requireUpToDateBeforePush = on;
  } else if (key == "autoCommitOnCloudPublish") {
    changes.autoCommitOnCloudPublish = on;
  } else if (key == "featurePrefix") {
    changes.featurePrefix = value;
  } else {
    co_return;
  }
  const std::optional<project::ProjectManifest> manifest = readManifest();
  if (!manifest) co_return;
  project::ProjectGit section =
      manifest->git.value_or(project::ProjectGit{std::nullopt, defaultBranch(), {}});
  section.policy = (manifest->git ? manifest->git->policy : project::GitPolicy{}).copyWith(changes);
  try {
    auto saved = saveManifest(manifest->withGit(section));
    co_await saved;
  } catch (const std::exception& error) {
    error_ = "unknown";
    errorDetail_ = std::string("project.json was not saved: ") + error.what();
  }
  notifyListeners();
}

base::Future<void> GitSession::writeManifestRemote(std::optional<std::string> url,
                                                   std::optional<std::string> remoteHead) {
  const std::optional<project::ProjectManifest> manifest = readManifest();
  if (!manifest || (!url && !manifest->git)) co_return;
  project::ProjectGit section = manifest->git.value_or(project::ProjectGit{});
  std::string branch = section.defaultBranch;
  if (remoteHead) {
    // A head such as origin/develop names the branch develop.
    const size_t slash = remoteHead->find('/');
    const std::string local = slash == std::string::npos ? "" : remoteHead->substr(slash + 1);
    if (!local.empty()) branch = local;
  }
  // project.json is synced and committed: an address never carries its password there.
  if (url)
    section = section.copyWith(git::withoutPassword(*url), branch);
  else
    section = section.withoutRemote().copyWith(std::nullopt, branch);
  if (manifest->git == section) co_return;
  auto saved = saveManifest(manifest->withGit(section));
  co_await saved;
}

base::Future<std::optional<std::string>> GitSession::landingBranch(std::shared_ptr<git::GitRepo> repo) {
  auto listed = repo->branches();
  const git::GitBranches branches = co_await listed;
  std::vector<std::string> names;
  for (const git::GitRemoteBranch& remote : branches.remote)
    if (!remote.name.ends_with("/HEAD")) names.push_back(remote.name);
  const std::string wanted = "origin/" + defaultBranch();
  if (std::find(names.begin(), names.end(), wanted) != names.end()) co_return wanted;
  if (names.empty()) co_return std::nullopt;
  if (names.size() == 1) co_return names.front();
  base::Json detail = {{"reason", "remoteNoMain"}, {"branches", names}};
  throw git::GitError(
      git::GitErrorCode::refMissing,
      "the server has no " + defaultBranch() + " and " + std::to_string(names.size()) + " other branches",
      detail);
}

base::Future<void> GitSession::pushAfterCommit(std::shared_ptr<git::GitRepo> repo) {
  if (!policy().pushOnCommit || !remote_.isConnected()) co_return;
  try {
    auto read = repo->status(git::kGitListedChanges);
    const git::GitStatus status = co_await read;
    if (status.hasUpstream() && status.behind > 0) {
      base::Json detail = {{"reason", "needsPull"}};
      throw git::GitError(git::GitErrorCode::nonFastForward, "behind by " + std::to_string(status.behind),
                          detail);
    }
    auto auth = authFor(remote_.url);
    std::optional<git::GitAuth> credentials = co_await auth;
    auto pushed = repo->push(credentials, std::nullopt, false);
    co_await pushed;
    outcome_ = GitOutcome::committedAndPushed;
  } catch (const git::GitError& error) {
    // The commit stands; the failed push shows beside it.
    fail(error);
  }
}

}  // namespace tovik::editor
