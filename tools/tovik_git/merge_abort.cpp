/*
 * Takes a stopped merge back to HEAD, touching only the paths the merge is found to have changed.
 * Those paths come from the conflicts in the current index and from redoing the merge of each
 * merge head in memory and comparing the result with HEAD's tree. The files and index entries are
 * then restored for that set, and the merge state is cleared last, because the merge heads it
 * holds are needed to work the set out.
 */
#include "tools/tovik_git/merge_abort.h"

#include <set>
#include <string>
#include <vector>

#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

using PathSet = std::set<std::string>;

void addConflictPaths(git_index* index, PathSet& paths) {
  git_index_conflict_iterator* raw = nullptr;
  check(git_index_conflict_iterator_new(&raw, index), "cannot read the conflicts");
  ConflictIterPtr conflicts(raw);
  const git_index_entry* ancestor = nullptr;
  const git_index_entry* ours = nullptr;
  const git_index_entry* theirs = nullptr;
  while (git_index_conflict_next(&ancestor, &ours, &theirs, conflicts.get()) == 0) {
    // A side is null where it lacks the file, as the ancestor is when both sides added it. The
    // sides can have different paths, so each is inserted and the set drops repeats.
    for (const git_index_entry* side : {ancestor, ours, theirs}) {
      if (side != nullptr) paths.insert(side->path);
    }
  }
}

// Paths where an index differs from HEAD's tree.
void addPathsChangedFrom(git_repository* repo, git_tree* head, git_index* index, PathSet& paths) {
  git_diff* raw = nullptr;
  check(git_diff_tree_to_index(&raw, repo, head, index, nullptr), "cannot compare with HEAD");
  DiffPtr diff(raw);
  for (size_t i = 0; i < git_diff_num_deltas(diff.get()); ++i) {
    const git_diff_delta* delta = git_diff_get_delta(diff.get(), i);
    if (delta->old_file.path != nullptr) paths.insert(delta->old_file.path);
    if (delta->new_file.path != nullptr) paths.insert(delta->new_file.path);
  }
  addConflictPaths(index, paths);
}

// Returning 0 keeps libgit2 going to the next merge head; a merge of several branches has more
// than one.
int collectHead(const git_oid* oid, void* payload) {
  static_cast<std::vector<git_oid>*>(payload)->push_back(*oid);
  return 0;
}

// What the merge of each merge head into HEAD changes, worked out again: only those paths hold
// the merge's work. Without merge heads, whatever the index holds apart from HEAD.
PathSet pathsTheMergeChanged(git_repository* repo, git_commit* head, git_index* index) {
  git_tree* rawTree = nullptr;
  check(git_commit_tree(&rawTree, head), "cannot read the tree of HEAD");
  TreePtr headTree(rawTree);
  PathSet paths;
  // Conflicts of the real index are taken in whichever way the rest is found.
  addConflictPaths(index, paths);
  std::vector<git_oid> heads;
  const int listed = git_repository_mergehead_foreach(repo, collectHead, &heads);
  // Tested before check(), which would otherwise turn a missing list of merge heads into a
  // failure.
  if (listed == GIT_ENOTFOUND || heads.empty()) {
    addPathsChangedFrom(repo, headTree.get(), index, paths);
    return paths;
  }
  check(listed, "cannot read the merge heads");
  for (const git_oid& oid : heads) {
    git_commit* rawTheirs = nullptr;
    check(git_commit_lookup(&rawTheirs, repo, &oid), "cannot read a merge head");
    CommitPtr theirs(rawTheirs);
    git_index* rawMerged = nullptr;
    git_merge_options options = GIT_MERGE_OPTIONS_INIT;
    // Builds a new index in memory; neither the repository's index nor the working tree is
    // written.
    check(git_merge_commits(&rawMerged, repo, head, theirs.get(), &options), "cannot read the merge again");
    IndexPtr merged(rawMerged);
    addPathsChangedFrom(repo, headTree.get(), merged.get(), paths);
  }
  return paths;
}

}  // namespace

void abortMerge(git_repository* repo) {
  CommitPtr head = resolveCommit(repo, "HEAD");
  git_index* rawIndex = nullptr;
  check(git_repository_index(&rawIndex, repo), "cannot read the index");
  IndexPtr index(rawIndex);
  const PathSet paths = pathsTheMergeChanged(repo, head.get(), index.get());
  // Needed because libgit2 takes an empty path list as every path, and the forced checkout would
  // then overwrite all uncommitted changes.
  if (!paths.empty()) {
    std::vector<const char*> names;
    // The pointers reach into the strings of paths, which must stay unchanged until both calls
    // below are done.
    for (const std::string& path : paths) names.push_back(path.c_str());
    git_strarray spec{const_cast<char**>(names.data()), names.size()};
    git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
    // Paths are taken literally, so a file named a[1].txt is not read as a pattern that matches
    // a1.txt.
    checkout.checkout_strategy = GIT_CHECKOUT_FORCE | GIT_CHECKOUT_DISABLE_PATHSPEC_MATCH;
    checkout.paths = spec;
    auto* target = reinterpret_cast<git_object*>(head.get());
    check(git_checkout_tree(repo, target, &checkout), "cannot abort the merge");
    check(git_reset_default(repo, target, &spec), "cannot abort the merge");
  }
  // Runs only after both restores succeeded; a failure above throws and leaves the merge in
  // progress, so the abort can be tried again.
  check(git_repository_state_cleanup(repo), "cannot clear the merge state");
}

}  // namespace tovik_git
