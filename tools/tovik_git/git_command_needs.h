#pragma once

// What in a repository libgit2 would get wrong, and so what its status or its commit leaves to
// the git command: files under a clean filter (git-lfs among them), hooks a commit runs, signed
// commits, an index libgit2 cannot read (sparse, split, without a checksum), names that fold case
// on a disk that keeps it, and untracked files the repository hides.

#include <optional>
#include <string>

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

struct GitCommandNeed {
  // A short key for the studio: "cleanFilter", "hooks", "signing", "indexFormat", "ignoreCase",
  // "untrackedHidden".
  std::string reason;
  // What the repository has, as the end of "this repository has …".
  std::string what;
};

std::optional<GitCommandNeed> statusNeedsGitCommand(git_repository* repo);
// The filter driver files of the working tree pass through on their way in and out, if any.
std::optional<std::string> cleanFilterDriverInUse(git_repository* repo);
std::optional<GitCommandNeed> commitNeedsGitCommand(git_repository* repo);

// A push the studio makes with its own connection runs no hook; one with a pre-push hook (where
// git-lfs sends the files its pointers name) is refused rather than leave the remote without them.
void refusePushWithHook(git_repository* repo);

// The refusal when the repository needs git and none is installed.
[[noreturn]] void refuseWithoutGit(const GitCommandNeed& need);

}  // namespace tovik_git
