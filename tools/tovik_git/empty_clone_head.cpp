#include "tools/tovik_git/empty_clone_head.h"

#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

bool isBranchRef(const std::string& ref) {
  int valid = 0;
  return ref.rfind("refs/heads/", 0) == 0 && git_branch_name_is_valid(&valid, ref.c_str() + 11) == 0 && valid;
}

// The branch HEAD of a repository on this machine names ("refs/heads/main"), none otherwise.
std::optional<std::string> localRemoteHead(const std::string& url) {
  std::string path = url;
  if (path.rfind("file://", 0) == 0) {
    path = path.substr(7);
  } else if (path.find("://") != std::string::npos || path.empty() || path.front() != '/') {
    return std::nullopt;
  }
  git_repository* raw = nullptr;
  if (git_repository_open_ext(&raw, path.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) != 0) return std::nullopt;
  RepoPtr remote(raw);
  git_reference* rawHead = nullptr;
  if (git_reference_lookup(&rawHead, remote.get(), "HEAD") != 0) return std::nullopt;
  RefPtr head(rawHead);
  if (git_reference_type(head.get()) != GIT_REFERENCE_SYMBOLIC) return std::nullopt;
  // Only a branch is taken: a HEAD aimed at a tag or elsewhere would make the first commit move that ref.
  const std::string target = git_reference_symbolic_target(head.get());
  if (!isBranchRef(target)) return std::nullopt;
  return target;
}

}  // namespace

void setEmptyCloneHead(git_repository* repo, const std::string& url, const std::optional<std::string>& branch,
                       const std::optional<std::string>& defaultBranch) {
  if (git_repository_head_unborn(repo) != 1) return;
  std::string target;
  if (branch && !branch->empty()) {
    target = "refs/heads/" + *branch;
  } else if (const std::optional<std::string> named = localRemoteHead(url)) {
    target = *named;
  } else if (defaultBranch && isBranchRef("refs/heads/" + *defaultBranch)) {
    target = "refs/heads/" + *defaultBranch;
  } else {
    target = "refs/heads/main";
  }
  check(git_repository_set_head(repo, target.c_str()), "cannot set HEAD to " + target);
}

}  // namespace tovik_git
