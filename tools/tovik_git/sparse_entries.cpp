#include "tools/tovik_git/sparse_entries.h"

namespace tovik_git {

std::set<std::string> skipWorktreePaths(git_index* index) {
  std::set<std::string> paths;
  const size_t count = git_index_entrycount(index);
  for (size_t i = 0; i < count; ++i) {
    const git_index_entry* entry = git_index_get_byindex(index, i);
    if ((entry->flags_extended & GIT_INDEX_ENTRY_SKIP_WORKTREE) != 0) paths.insert(entry->path);
  }
  return paths;
}

}  // namespace tovik_git
