#pragma once

// The status of a repository's index and working tree as rows in path order. The index is
// compared with HEAD once; the working tree, where the time goes in stat calls and folder reads,
// is first scanned on several threads (each folder read once, each file's stat data compared
// with its index entry), and libgit2 then tells the status of only the paths the scan could
// not settle, on a repository of its own per thread (a libgit2 repository serves one thread).

#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

struct StatusRow {
  std::string path;
  // The path it was renamed from, in the index or in the working tree.
  std::optional<std::string> origPath;
  unsigned int flags = 0;
  // An entry `git add -N` made, whose working-tree file is added (with WT_MODIFIED) or deleted.
  bool intentToAdd = false;
};

// The threads a status read the working tree on, and those its work called for: fewer when the
// repositories kept open were too few and opening more would have cost more than they save.
struct StatusThreads {
  unsigned int used = 1;
  unsigned int wanted = 1;
};

// `extraFlags` are added to the status options (GIT_STATUS_OPT_INCLUDE_IGNORED).
std::vector<StatusRow> collectStatus(const OperationContext& context, git_repository* repo, unsigned int extraFlags,
                                     StatusThreads* threads = nullptr);

}  // namespace tovik_git
