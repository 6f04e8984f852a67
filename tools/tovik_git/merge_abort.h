#pragma once

#include <git2.h>

namespace tovik_git {

// Ends a stopped merge as `git merge --abort` does: the paths the merge changed go back to HEAD
// in the index and the working tree, and uncommitted changes to every other file stay.
void abortMerge(git_repository* repo);

}  // namespace tovik_git
