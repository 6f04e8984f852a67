#pragma once

// Index entries a sparse checkout keeps out of the working tree (the skip-worktree bit). git
// reads their absence from the disk as no change, and `git add -A` leaves them as they are.

#include <set>
#include <string>

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

std::set<std::string> skipWorktreePaths(git_index* index);

}  // namespace tovik_git
