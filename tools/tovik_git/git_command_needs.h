#pragma once

// What in a repository libgit2 would get wrong, and so what its status, its commit and every road
// that writes its working tree leave to the git command: files under a clean filter (git-lfs
// among them) or an encoding, hooks git runs, signed commits, an index libgit2 cannot read
// (sparse, split, without a checksum), names that fold case on a disk that keeps it, and
// untracked files the repository hides.

#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

struct GitCommandNeed {
  // A short key for the studio: "cleanFilter", "smudgeFilter", "hooks", "signing", "indexFormat",
  // "encoding", "ignoreCase", "untrackedHidden".
  std::string reason;
  // What the repository has, as the end of "this repository has …".
  std::string what;
};

// What each road leaves to the git command in one repository, if anything.
struct GitCommandNeeds {
  std::optional<GitCommandNeed> status;
  // Whatever the status needs, the hooks each commit runs, and signing.
  std::optional<GitCommandNeed> commit;
  // What the studio's own checkout, merge, rebase, pull, fetch and conflict resolution would get
  // wrong: whatever a commit would, a filter that writes files out (a smudge-only or long-running
  // one, or one required), and the hooks git runs on those roads.
  std::optional<GitCommandNeed> worktree;
  // A pre-push hook, which only git's own push runs (git-lfs sends the files its pointers name there).
  std::optional<GitCommandNeed> push;
  // The filter driver files of the working tree pass through on their way out, if any.
  std::optional<std::string> smudgeDriver;
};

// Every road's need at once, each fact read once.
GitCommandNeeds readGitCommandNeeds(git_repository* repo);
// The files that reading looks at (configuration files, the hooks and their folder, the index,
// the attribute files), there or not: while none of them changes, neither do the needs.
std::vector<std::string> gitCommandNeedInputs(git_repository* repo);

// Whether an operation goes through the git command: true when the repository needs it and git is
// installed, false when it does not need it; refused in plain words when it is needed and missing.
bool throughGitCommand(const std::optional<GitCommandNeed>& need);

// The refusal when the repository needs git and none is installed.
[[noreturn]] void refuseWithoutGit(const GitCommandNeed& need);

}  // namespace tovik_git
