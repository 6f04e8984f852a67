#pragma once

// Index entries `git add -N` made. git reads each as a path the index does not hold yet: no
// change between HEAD and the index (a deletion where HEAD holds the path) and, in the working
// tree, a file added (or deleted, when it is gone). libgit2 reads the empty file such an entry
// names: staged as new, then changed in the working tree, or nothing when the file is empty.

#include <map>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/status_collection.h"

namespace tovik_git {

// The paths of the index's entries meant to be added.
std::vector<std::string> intentToAddPaths(git_index* index);

// Gives each entry meant to be added the row git gives it.
void readIntentToAddAsGitDoes(git_repository* repo, std::map<std::string, StatusRow>& byPath);

}  // namespace tovik_git
