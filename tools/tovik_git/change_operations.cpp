// commit and reset.
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "tools/tovik_git/chosen_paths.h"
#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_commit.h"
#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/git_command_paths.h"
#include "tools/tovik_git/git_command_remote.h"
#include "tools/tovik_git/intent_to_add.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/sparse_entries.h"

namespace tovik_git {
namespace {

// Borrows both containers from stageAll, which outlives the libgit2 calls that use them. A null
// leftOut marks the pass that does not add, and turns off the rule for nested repositories.
struct StageAllPayload {
  const std::set<std::string>* skipped = nullptr;
  std::vector<std::string>* leftOut = nullptr;
};

// Leaves out a sparse checkout's entries outside its set and, when adding, a folder that holds a
// repository of its own (libgit2 offers it whole, "vendor/lib/", and cannot add it).
int keepOutOfStaging(const char* path, const char*, void* payload) {
  auto* what = static_cast<StageAllPayload*>(payload);
  // For libgit2 a positive result skips this path and goes on, 0 takes it, and a negative one
  // would abort the whole staging.
  if (what->skipped->count(path) > 0) return 1;
  const std::string_view name = path;
  if (what->leftOut != nullptr && !name.empty() && name.back() == '/') {
    what->leftOut->emplace_back(name);
    return 1;
  }
  return 0;
}

// Everything, as `git add -A` stages it; gives the nested repositories it left out.
std::vector<std::string> stageAll(git_index* index) {
  // The pattern "*" matches at any depth. The cast is there because git_strarray holds non-const
  // pointers.
  const char* everything = "*";
  git_strarray pathspec{const_cast<char**>(&everything), 1};
  const std::set<std::string> skipped = skipWorktreePaths(index);
  std::vector<std::string> leftOut;
  StageAllPayload adding{&skipped, &leftOut};
  check(git_index_add_all(index, &pathspec, GIT_INDEX_ADD_DEFAULT, keepOutOfStaging, &adding),
        "cannot stage the changes");
  // The second pass works on entries already in the index and so picks up deleted files. With a
  // null leftOut it does not report the same folders twice.
  StageAllPayload removing{&skipped, nullptr};
  check(git_index_update_all(index, &pathspec, keepOutOfStaging, &removing), "cannot stage the removals");
  // An empty file meant to be added reads to libgit2 as unchanged, and would stay only meant.
  for (const std::string& path : intentToAddPaths(index))
    check(git_index_add_bypath(index, path.c_str()), "cannot stage " + quotedPath(path));
  return leftOut;
}

// What is on disk decides: a path that exists is added with its present content, and one that is
// gone is staged as a removal.
void stagePaths(git_repository* repo, git_index* index, const std::vector<std::string>& paths) {
  const std::filesystem::path root = git_repository_workdir(repo);
  for (const std::string& path : paths) {
    std::error_code error;
    // Looks at the link itself, so a symbolic link whose target is missing is staged as a link,
    // not as a removal. A failure other than "not found" goes to the add, which then reports it.
    if (std::filesystem::symlink_status(root / path, error).type() != std::filesystem::file_type::not_found) {
      check(git_index_add_bypath(index, path.c_str()), "cannot stage " + quotedPath(path));
    } else {
      const int result = git_index_remove_bypath(index, path.c_str());
      // A path missing from both disk and index has nothing left to remove, and counts as done.
      if (result != GIT_ENOTFOUND) check(result, "cannot stage the removal of " + quotedPath(path));
    }
  }
}

// HEAD's tree with only the chosen paths taken from the index, as `git commit -- paths` records
// them: whatever else is staged stays staged and out of the commit.
git_oid treeWithOnly(git_repository* repo, git_index* index, const git_commit* parent,
                     const std::vector<std::string>& paths) {
  // A separate index in memory, so the repository's own one keeps its other entries. With a and b
  // both staged and just a chosen, the tree gets the new a and HEAD's b.
  git_index* raw = nullptr;
  check(git_index_new(&raw), "cannot make an index");
  IndexPtr chosen(raw);
  // Without a parent the index starts empty, and the first commit holds the chosen paths alone.
  if (parent != nullptr) {
    git_tree* rawTree = nullptr;
    check(git_commit_tree(&rawTree, parent), "cannot read the tree of HEAD");
    TreePtr tree(rawTree);
    check(git_index_read_tree(chosen.get(), tree.get()), "cannot read the tree of HEAD");
  }
  for (const std::string& path : paths) {
    // Stage 0 is the normal, unconflicted entry. When there is none, the path was removed from the
    // index, so it is taken out of the copy as well; not finding it there is fine.
    if (const git_index_entry* staged = git_index_get_bypath(index, path.c_str(), 0); staged != nullptr) {
      check(git_index_add(chosen.get(), staged), "cannot record " + quotedPath(path));
    } else if (const int removed = git_index_remove(chosen.get(), path.c_str(), 0); removed != GIT_ENOTFOUND) {
      check(removed, "cannot record the removal of " + quotedPath(path));
    }
  }
  git_oid treeId;
  // An index made by git_index_new belongs to no repository, so the one to write the tree into has
  // to be named.
  check(git_index_write_tree_to(&treeId, chosen.get(), repo), "cannot write the tree");
  return treeId;
}

bool isEmptyTree(git_repository* repo, const git_oid& treeId) {
  git_tree* raw = nullptr;
  check(git_tree_lookup(&raw, repo, &treeId), "cannot read the tree");
  TreePtr tree(raw);
  return git_tree_entrycount(tree.get()) == 0;
}

// Refuses what it can before staging, then either hands the commit to the git command or stages,
// builds a tree, compares it with HEAD's and writes the commit. Author, index and parent are read
// for the second route alone.
Json commitOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (git_repository_is_bare(repo.get())) throw EngineError("bare_repo", "the repository is bare");
  // The commit below gets HEAD as its sole parent, so concluding a merge here would lose the other
  // side's history.
  if (git_repository_state(repo.get()) != GIT_REPOSITORY_STATE_NONE) {
    throw EngineError("in_progress", "a " + stateName(repo.get()) + " is in progress; continue or abort it");
  }
  const std::string message = argString(context, "message");
  // Refuses blank messages too: " \n" holds nothing but the listed characters, so the search finds
  // none.
  if (message.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw EngineError("invalid_request", "the commit message is empty");
  }
  if (const std::optional<GitCommandNeed> need = gitCommandNeeds(context, repo.get()).commit) {
    if (!gitCommandInstalled()) refuseWithoutGit(*need);
    auto paths = context.args.find("paths");
    return gitCommandCommit(context, repo.get(), message, paths != context.args.end() ? *paths : Json(nullptr),
                            argBool(context, "allowEmpty", false));
  }
  SignaturePtr author = authorSignature(repo.get(), context.config);
  IndexPtr index = repoIndex(repo.get());
  CommitPtr parent;
  if (git_repository_head_unborn(repo.get()) != 1) parent = resolveCommit(repo.get(), "HEAD");
  auto paths = context.args.find("paths");
  // A missing key and null both mean everything. An empty list is still a choice and does not fall
  // back to staging all.
  const bool chosenPaths = paths != context.args.end() && !paths->is_null();
  ChosenFiles chosen;
  if (!chosenPaths) {
    chosen.leftOut = stageAll(index.get());
  } else if (paths->is_array()) {
    chosen = chosenFiles(context, repo.get(), parent.get(), *paths);
    stagePaths(repo.get(), index.get(), chosen.files);
  } else {
    throw EngineError("invalid_request", "\"paths\" must be a list or null");
  }
  if (git_index_has_conflicts(index.get()))
    throw EngineError("conflict", "resolve the conflicts before committing");
  // Until this write the staging has changed the index object in memory, so a conflict found above
  // leaves the index file without it. The write comes before the test for an empty commit, so
  // after "nothing_to_commit" the index stays written.
  check(git_index_write(index.get()), "cannot write the index");

  git_oid treeId;
  if (chosenPaths) {
    treeId = treeWithOnly(repo.get(), index.get(), parent.get(), chosen.files);
  } else {
    check(git_index_write_tree(&treeId, index.get()), "cannot write the tree");
  }
  const bool allowEmpty = argBool(context, "allowEmpty", false);
  // The same tree id means the same content, so comparing ids is enough. A first commit has no
  // parent to compare with and counts as unchanged when its tree has no entries.
  const bool unchanged = parent ? git_oid_equal(&treeId, git_commit_tree_id(parent.get())) != 0
                                : isEmptyTree(repo.get(), treeId);
  if (unchanged && !allowEmpty) throw EngineError("nothing_to_commit", "there is nothing to commit");
  // Stays empty for the first commit, which makes it a root commit.
  std::vector<const git_commit*> parents;
  if (parent) parents.push_back(parent.get());
  const git_oid oid = commitTree(repo.get(), treeId, message, author.get(), parents);
  git_commit* rawCommit = nullptr;
  check(git_commit_lookup(&rawCommit, repo.get(), &oid), "cannot read the new commit");
  CommitPtr created(rawCommit);
  Json result = Json::object();
  result["oid"] = oidText(oid);
  result["filesChanged"] = changedPaths(repo.get(), parent.get(), created.get()).size();
  Json leftOut = Json::array();
  for (const std::string& folder : chosen.leftOut) leftOut.push_back(quotedPath(folder));
  result["leftOut"] = std::move(leftOut);
  return result;
}

git_reset_t resetMode(const std::string& mode) {
  if (mode == "soft") return GIT_RESET_SOFT;
  if (mode == "hard") return GIT_RESET_HARD;
  if (mode == "mixed") return GIT_RESET_MIXED;
  throw EngineError("invalid_request", "unknown reset mode " + mode);
}

// git resets an index only it reads, and writes the files of a hard reset through its filters.
void resetThroughGit(const OperationContext& context, git_repository* repo, const std::string& mode,
                     const std::string& target) {
  // The closing "--" tells git that no paths follow, so the target cannot be mistaken for a file
  // of the same name.
  const GitCommandRun run = runGitCommand(
      context, {workingTreeOf(repo), {"reset", "--quiet", "--" + mode, gitArgument(target, "revision"), "--"}, "", {}});
  if (!run.ok()) throw EngineError("internal", "git reset failed: " + gitSaid(run), {{"said", gitSaid(run)}});
}

Json resetOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string modeName = argStringOr(context, "mode", "mixed");
  // An unknown mode throws here, before anything is resolved or moved.
  const git_reset_t mode = resetMode(modeName);
  CommitPtr before;
  // Has to be read before the reset, which moves HEAD; the changed paths are worked out from this
  // commit to the target. On an unborn HEAD it stays null.
  if (git_repository_head_unborn(repo.get()) != 1) before = resolveCommit(repo.get(), "HEAD");
  CommitPtr target = resolveCommit(repo.get(), argStringOr(context, "target", "HEAD"));
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree)) {
    // Passes the resolved id instead of the caller's text, so git resets to the very commit
    // reported below, even for a relative name such as "HEAD~1".
    resetThroughGit(context, repo.get(), modeName, oidText(*git_commit_id(target.get())));
    Json result = Json::object();
    result["oid"] = oidText(*git_commit_id(target.get()));
    result["changedPaths"] = changedPaths(repo.get(), before.get(), target.get());
    return result;
  }
  git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
  checkout.checkout_strategy = GIT_CHECKOUT_FORCE;
  // Checkout options matter to a hard reset alone, the one mode that rewrites files; soft moves
  // HEAD, and mixed also resets the index.
  check(git_reset(repo.get(), reinterpret_cast<git_object*>(target.get()), mode,
                  mode == GIT_RESET_HARD ? &checkout : nullptr),
        "cannot reset");
  Json result = Json::object();
  result["oid"] = oidText(*git_commit_id(target.get()));
  result["changedPaths"] = changedPaths(repo.get(), before.get(), target.get());
  return result;
}

}  // namespace

// A missing key and null give an empty list; another type is refused. One entry that is not a
// string refuses the whole list, so callers never act on part of it.
std::vector<std::string> pathList(const OperationContext& context, const char* key) {
  const auto paths = context.args.find(key);
  if (paths == context.args.end() || paths->is_null()) return {};
  if (!paths->is_array()) throw EngineError("invalid_request", std::string("\"") + key + "\" must be a list of paths");
  std::vector<std::string> out;
  for (const Json& path : *paths) {
    if (!path.is_string()) throw EngineError("invalid_request", std::string("\"") + key + "\" holds paths");
    out.push_back(unquotedPath(path.get<std::string>()));
  }
  return out;
}

// Deletes files of the working tree; a name that would leave it is refused.
void removeFromWorktree(git_repository* repo, const std::vector<std::string>& paths) {
  const std::filesystem::path root = git_repository_workdir(repo);
  for (const std::string& path : paths) {
    const std::filesystem::path relative(path);
    // An empty path would name the working tree's root itself, and joining an absolute path would
    // replace the root.
    bool leaves = path.empty() || relative.is_absolute();
    // Compares whole components, so "a..b" passes while "../x" is refused. So is "a/../b",
    // although it would stay inside.
    for (const auto& part : relative) leaves = leaves || part == "..";
    if (leaves) throw EngineError("invalid_request", "bad path " + path);
    std::error_code ignored;
    // A file that is already gone counts as removed, and other errors are ignored as well. A
    // folder goes just when it is empty, since this call does not recurse.
    std::filesystem::remove(root / relative, ignored);
  }
}

// Files put back as a revision has them, as `git checkout <rev> -- <paths>` writes them: links,
// modes, line ends, filters and encodings included.
void restoreWithLibgit2(git_repository* repo, const std::string& revision, const std::vector<std::string>& paths) {
  CommitPtr commit = resolveCommit(repo, revision);
  // Borrows the characters of the strings in paths, which therefore must stay unchanged until the
  // checkout returns.
  std::vector<char*> names;
  for (const std::string& path : paths) names.push_back(const_cast<char*>(path.c_str()));
  git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
  // Turns off pattern matching, so a file really named "a*.txt" is restored alone and does not
  // bring "ab.txt" with it. Force overwrites local edits to the named files.
  options.checkout_strategy = GIT_CHECKOUT_FORCE | GIT_CHECKOUT_DISABLE_PATHSPEC_MATCH;
  options.paths = {names.data(), names.size()};
  check(git_checkout_tree(repo, reinterpret_cast<git_object*>(commit.get()), &options), "cannot put back the files");
}

Json checkoutPathsOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (git_repository_is_bare(repo.get())) throw EngineError("bare_repo", "the repository is bare");
  const std::string revision = argStringOr(context, "rev", "HEAD");
  const std::vector<std::string> paths = pathList(context, "paths");
  // The test for an empty list matters: libgit2 reads an empty path list as the whole tree, and
  // the forced checkout would then overwrite every changed file.
  if (!paths.empty() && throughGitCommand(gitCommandNeeds(context, repo.get()).worktree)) {
    gitCommandRestore(context, repo.get(), revision, paths);
  } else if (!paths.empty()) {
    restoreWithLibgit2(repo.get(), revision, paths);
  }
  // Runs after the restore, so a path named in both lists ends up deleted.
  removeFromWorktree(repo.get(), pathList(context, "remove"));
  return Json::object();
}

void addChangeOperations(std::map<std::string, Operation>& table) {
  table["checkout_paths"] = checkoutPathsOp;
  table["commit"] = commitOp;
  table["reset"] = resetOp;
}

}  // namespace tovik_git
