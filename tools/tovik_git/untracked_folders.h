#pragma once

// Untracked folders told as `git status` tells them: a folder that holds no tracked file is one
// row, "dir/", in place of every untracked file below it (a node_modules of 150,000 files).

#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/status_collection.h"

namespace tovik_git {

// Rows in path order, with each untracked file under a folder the index holds nothing of folded
// into that folder's row.
std::vector<StatusRow> foldUntrackedFolders(git_index* index, std::vector<StatusRow> rows);

}  // namespace tovik_git
