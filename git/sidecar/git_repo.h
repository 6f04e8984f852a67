#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "git/models/git_engine_config.h"
#include "git/models/git_log.h"
#include "git/models/git_results.h"
#include "git/models/git_status.h"

namespace tovik::git {

enum class PullStrategy { rebase, merge, ffOnly };
std::string wireName(PullStrategy strategy);

// One repository's operations.
class GitRepo {
 public:
  virtual ~GitRepo() = default;
  virtual const std::string& root() const = 0;
  // With `listed`, only that many entries come, beside the count of them all.
  virtual base::Future<GitStatus> status(std::optional<std::size_t> listed = std::nullopt) = 0;
  virtual base::Future<GitLog> log(int limit, std::vector<std::string> from = {"HEAD"}) = 0;
  virtual base::Future<GitBranches> branches() = 0;
  virtual base::Future<std::vector<GitRemote>> remotes() = 0;
  virtual base::Future<void> remoteAdd(std::string url) = 0;
  virtual base::Future<void> remoteSetUrl(std::string url) = 0;
  virtual base::Future<void> remoteRemove() = 0;
  // None clears the branch's upstream.
  virtual base::Future<void> setUpstream(std::string branch, std::optional<std::string> upstream) = 0;
  virtual base::Future<GitFetchResult> fetch(std::optional<GitAuth> auth) = 0;
  virtual base::Future<GitMergeOutcome> pull(std::optional<GitAuth> auth, PullStrategy strategy) = 0;
  virtual base::Future<GitPushResult> push(std::optional<GitAuth> auth, std::optional<std::string> branch,
                                           bool remove) = 0;
  virtual base::Future<GitCheckoutResult> createBranch(std::string name, std::string target) = 0;
  virtual base::Future<GitCheckoutResult> checkout(std::string branch) = 0;
  virtual base::Future<void> deleteBranch(std::string name) = 0;
  // Points HEAD at a branch by name, without touching the index or the files.
  virtual base::Future<void> headSet(std::string branch) = 0;
  // Puts files back in the index and the working tree as HEAD has them, written as git writes
  // them (links, modes, line ends, filters, encodings), and deletes the files `remove` names.
  // Paths are as the status gave them.
  virtual base::Future<void> discardPaths(std::vector<std::string> restore, std::vector<std::string> remove) = 0;
  // Moves the current branch to `target` and the index with it; the files stay as they are.
  virtual base::Future<void> resetMixed(std::string target) = 0;
  virtual base::Future<GitCommitResult> commit(std::string message,
                                               std::optional<std::vector<std::string>> paths) = 0;
  virtual base::Future<GitMergeOutcome> merge(std::string branch, PullStrategy strategy) = 0;
  // Replays the current branch onto a revision.
  virtual base::Future<GitMergeOutcome> rebase(std::string onto) = 0;
  // The files that differ between two revisions, renames found.
  virtual base::Future<std::vector<GitNameStatus>> diffNameStatus(std::string from, std::string to) = 0;
  virtual base::Future<GitMergeOutcome> continueOperation() = 0;
  virtual base::Future<GitMergeOutcome> abortOperation() = 0;
  virtual base::Future<int> markResolved(std::string path, std::optional<std::string> content,
                                         bool remove) = 0;
  virtual base::Future<std::optional<std::map<std::string, std::string>>> configGet(
      std::vector<std::string> keys, bool all) = 0;
  virtual base::Future<void> configSet(std::map<std::string, std::string> values) = 0;
  virtual base::Future<GitBlob> showBlob(std::string revision, std::string path) = 0;
  // The blob's text; none for a binary blob.
  virtual base::Future<std::optional<std::string>> showBlobText(std::string revision, std::string path) = 0;
  // The text files of a revision under the folder prefixes, by path; binary files are left out.
  // The engine reads at most kTreeMaxFiles files of at most kTreeMaxBytes bytes.
  static constexpr int kTreeMaxBytes = 262144;
  static constexpr int kTreeMaxFiles = 400;
  virtual base::Future<std::map<std::string, std::string>> readTree(std::string revision,
                                                                    std::vector<std::string> prefixes) = 0;
  // A blob's text by its id; none for a binary blob.
  virtual base::Future<std::optional<std::string>> blobText(std::string oid) = 0;
  // The three-way merge of a conflict entry's sides: "ours", "theirs" or "normal" (with markers).
  virtual base::Future<std::string> mergeFile(GitConflictEntry entry, std::string favor) = 0;
};

}  // namespace tovik::git
