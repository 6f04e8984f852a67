#pragma once

// Large untracked folders told as `git status` tells them: a folder that holds no tracked file
// and more than 1,000 untracked ones is one row, "dir/", in place of every file below it (a
// node_modules of 150,000 files); a few new files keep their own rows.

#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/status_collection.h"

namespace tovik_git {

// Rows in path order, with the untracked files of such a folder folded into its row.
std::vector<StatusRow> foldUntrackedFolders(git_index* index, std::vector<StatusRow> rows);

}  // namespace tovik_git
