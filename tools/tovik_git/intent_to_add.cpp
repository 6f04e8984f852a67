/*
 * Rewrites the status rows of index entries marked intent-to-add. The marked paths are collected
 * from the index first; each one's row is then found or created in the caller's map and its flags
 * rebuilt from two facts: whether HEAD holds the path and whether the working file is gone. Rows
 * of other paths are left alone.
 */
#include "tools/tovik_git/intent_to_add.h"

#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

constexpr unsigned int kIndexFlags = GIT_STATUS_INDEX_NEW | GIT_STATUS_INDEX_MODIFIED | GIT_STATUS_INDEX_DELETED |
                                     GIT_STATUS_INDEX_RENAMED | GIT_STATUS_INDEX_TYPECHANGE;
constexpr unsigned int kWorktreeFlags = GIT_STATUS_WT_NEW | GIT_STATUS_WT_MODIFIED | GIT_STATUS_WT_DELETED |
                                        GIT_STATUS_WT_TYPECHANGE | GIT_STATUS_WT_RENAMED;

// Null when HEAD has no tree to give, as before the first commit; holds() then answers false for
// each path.
TreePtr headTree(git_repository* repo) {
  git_object* raw = nullptr;
  if (git_revparse_single(&raw, repo, "HEAD^{tree}") != 0) {
    git_error_clear();
    return nullptr;
  }
  return TreePtr(reinterpret_cast<git_tree*>(raw));
}

bool holds(git_tree* tree, const std::string& path) {
  if (tree == nullptr) return false;
  git_tree_entry* raw = nullptr;
  if (git_tree_entry_bypath(&raw, tree, path.c_str()) != 0) {
    git_error_clear();
    return false;
  }
  git_tree_entry_free(raw);
  return true;
}

}  // namespace

std::vector<std::string> intentToAddPaths(git_index* index) {
  std::vector<std::string> paths;
  // Only the extended entry format holds the flag.
  if (git_index_version(index) < 3) return paths;
  const size_t count = git_index_entrycount(index);
  for (size_t i = 0; i < count; ++i) {
    const git_index_entry* entry = git_index_get_byindex(index, i);
    if ((entry->flags_extended & GIT_INDEX_ENTRY_INTENT_TO_ADD) != 0) paths.emplace_back(entry->path);
  }
  return paths;
}

void readIntentToAddAsGitDoes(git_repository* repo, std::map<std::string, StatusRow>& byPath) {
  const std::vector<std::string> paths = intentToAddPaths(repoIndex(repo).get());
  if (paths.empty()) return;
  const TreePtr head = headTree(repo);
  for (const std::string& path : paths) {
    // Creates the row when the map has none, which happens for an entry whose file is empty.
    StatusRow& row = byPath[path];
    row.path = path;
    row.origPath.reset();
    // Must be read before the next line clears the flag it tests.
    const bool gone = (row.flags & GIT_STATUS_WT_DELETED) != 0;
    row.flags &= ~(kIndexFlags | kWorktreeFlags);
    // A path in HEAD whose file is gone ends with INDEX_DELETED and WT_DELETED; one not in HEAD
    // whose file exists gets WT_MODIFIED alone.
    if (holds(head.get(), path)) row.flags |= GIT_STATUS_INDEX_DELETED;
    row.flags |= gone ? GIT_STATUS_WT_DELETED : GIT_STATUS_WT_MODIFIED;
    row.intentToAdd = true;
  }
}

}  // namespace tovik_git
