#include "tools/tovik_git/empty_clone_head.h"

#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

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
  return std::string(git_reference_symbolic_target(head.get()));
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
  } else {
    target = "refs/heads/" + (defaultBranch && !defaultBranch->empty() ? *defaultBranch : std::string("main"));
  }
  check(git_repository_set_head(repo, target.c_str()), "cannot set HEAD to " + target);
}

}  // namespace tovik_git
