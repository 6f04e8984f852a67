#pragma once

#include <memory>

#include "git/sidecar/git_repo.h"

namespace tovik::git {

class SidecarClient;

// A repository the engine opened: every request carries its root.
class SidecarGitRepo final : public GitRepo {
 public:
  // The repository does not keep the engine: a call after the engine ended fails instead.
  SidecarGitRepo(std::weak_ptr<SidecarClient> client, std::string root)
      : client_(std::move(client)), root_(std::move(root)) {}

  const std::string& root() const override { return root_; }
  base::Future<GitStatus> status(std::optional<std::size_t> listed = std::nullopt) override;
  base::Future<GitLog> log(int limit, std::vector<std::string> from) override;
  base::Future<GitBranches> branches() override;
  base::Future<std::vector<GitRemote>> remotes() override;
  base::Future<void> remoteAdd(std::string url) override;
  base::Future<void> remoteSetUrl(std::string url) override;
  base::Future<void> remoteRemove() override;
  base::Future<void> setUpstream(std::string branch, std::optional<std::string> upstream) override;
  base::Future<GitFetchResult> fetch(std::optional<GitAuth> auth) override;
  base::Future<GitMergeOutcome> pull(std::optional<GitAuth> auth, PullStrategy strategy) override;
  base::Future<GitPushResult> push(std::optional<GitAuth> auth, std::optional<std::string> branch,
                                   bool remove) override;
  base::Future<GitCheckoutResult> createBranch(std::string name, std::string target) override;
  base::Future<GitCheckoutResult> checkout(std::string branch) override;
  base::Future<void> deleteBranch(std::string name) override;
  base::Future<void> headSet(std::string branch) override;
  base::Future<void> resetMixed(std::string target) override;
  base::Future<void> discardPaths(std::vector<std::string> restore, std::vector<std::string> remove) override;
  base::Future<GitCommitResult> commit(std::string message,
                                       std::optional<std::vector<std::string>> paths) override;
  base::Future<GitMergeOutcome> merge(std::string branch, PullStrategy strategy) override;
  base::Future<GitMergeOutcome> rebase(std::string onto) override;
  base::Future<std::vector<GitNameStatus>> diffNameStatus(std::string from, std::string to) override;
  base::Future<GitMergeOutcome> continueOperation() override;
  base::Future<GitMergeOutcome> abortOperation() override;
  base::Future<int> markResolved(std::string path, std::optional<std::string> content, bool remove) override;
  base::Future<std::optional<std::map<std::string, std::string>>> configGet(std::vector<std::string> keys,
                                                                            bool all) override;
  base::Future<void> configSet(std::map<std::string, std::string> values) override;
  base::Future<GitBlob> showBlob(std::string revision, std::string path) override;
  base::Future<std::optional<std::string>> showBlobText(std::string revision, std::string path) override;
  base::Future<std::map<std::string, std::string>> readTree(std::string revision,
                                                            std::vector<std::string> prefixes) override;
  base::Future<std::optional<std::string>> blobText(std::string oid) override;
  base::Future<std::string> mergeFile(GitConflictEntry entry, std::string favor) override;

 private:
  base::Future<base::Json> call(const std::string& op, base::Json args);
  std::weak_ptr<SidecarClient> client_;
  std::string root_;
};

}  // namespace tovik::git
