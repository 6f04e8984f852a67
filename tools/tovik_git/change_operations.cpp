// commit and reset.
#include <filesystem>
#include <vector>

#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

void stageAll(git_index* index) {
  const char* everything = "*";
  git_strarray pathspec{const_cast<char**>(&everything), 1};
  check(git_index_add_all(index, &pathspec, GIT_INDEX_ADD_DEFAULT, nullptr, nullptr), "cannot stage the changes");
  check(git_index_update_all(index, &pathspec, nullptr, nullptr), "cannot stage the removals");
}

void stagePaths(git_repository* repo, git_index* index, const Json& paths) {
  const std::filesystem::path root = git_repository_workdir(repo);
  for (const Json& entry : paths) {
    if (!entry.is_string()) throw EngineError("invalid_request", "\"paths\" holds paths");
    const std::string path = entry.get<std::string>();
    std::error_code error;
    if (std::filesystem::symlink_status(root / path, error).type() != std::filesystem::file_type::not_found) {
      check(git_index_add_bypath(index, path.c_str()), "cannot stage " + path);
    } else {
      const int result = git_index_remove_bypath(index, path.c_str());
      if (result != GIT_ENOTFOUND) check(result, "cannot stage the removal of " + path);
    }
  }
}

// HEAD's tree with only the chosen paths taken from the index, as `git commit -- paths` records
// them: whatever else is staged stays staged and out of the commit.
git_oid treeWithOnly(git_repository* repo, git_index* index, const git_commit* parent, const Json& paths) {
  git_index* raw = nullptr;
  check(git_index_new(&raw), "cannot make an index");
  IndexPtr chosen(raw);
  if (parent != nullptr) {
    git_tree* rawTree = nullptr;
    check(git_commit_tree(&rawTree, parent), "cannot read the tree of HEAD");
    TreePtr tree(rawTree);
    check(git_index_read_tree(chosen.get(), tree.get()), "cannot read the tree of HEAD");
  }
  for (const Json& entry : paths) {
    const std::string path = entry.get<std::string>();
    if (const git_index_entry* staged = git_index_get_bypath(index, path.c_str(), 0); staged != nullptr) {
      check(git_index_add(chosen.get(), staged), "cannot record " + path);
    } else if (const int removed = git_index_remove(chosen.get(), path.c_str(), 0); removed != GIT_ENOTFOUND) {
      check(removed, "cannot record the removal of " + path);
    }
  }
  git_oid treeId;
  check(git_index_write_tree_to(&treeId, chosen.get(), repo), "cannot write the tree");
  return treeId;
}

bool isEmptyTree(git_repository* repo, const git_oid& treeId) {
  git_tree* raw = nullptr;
  check(git_tree_lookup(&raw, repo, &treeId), "cannot read the tree");
  TreePtr tree(raw);
  return git_tree_entrycount(tree.get()) == 0;
}

Json commitOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (git_repository_is_bare(repo.get())) throw EngineError("bare_repo", "the repository is bare");
  if (git_repository_state(repo.get()) != GIT_REPOSITORY_STATE_NONE) {
    throw EngineError("in_progress", "a " + stateName(repo.get()) + " is in progress; continue or abort it");
  }
  const std::string message = argString(context, "message");
  if (message.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw EngineError("invalid_request", "the commit message is empty");
  }
  SignaturePtr author = authorSignature(repo.get(), context.config);
  IndexPtr index = repoIndex(repo.get());
  auto paths = context.args.find("paths");
  const bool chosenPaths = paths != context.args.end() && !paths->is_null();
  if (!chosenPaths) {
    stageAll(index.get());
  } else if (paths->is_array()) {
    stagePaths(repo.get(), index.get(), *paths);
  } else {
    throw EngineError("invalid_request", "\"paths\" must be a list or null");
  }
  if (git_index_has_conflicts(index.get()))
    throw EngineError("conflict", "resolve the conflicts before committing");
  check(git_index_write(index.get()), "cannot write the index");

  CommitPtr parent;
  if (git_repository_head_unborn(repo.get()) != 1) parent = resolveCommit(repo.get(), "HEAD");
  git_oid treeId;
  if (chosenPaths) {
    treeId = treeWithOnly(repo.get(), index.get(), parent.get(), *paths);
  } else {
    check(git_index_write_tree(&treeId, index.get()), "cannot write the tree");
  }
  const bool allowEmpty = argBool(context, "allowEmpty", false);
  const bool unchanged = parent ? git_oid_equal(&treeId, git_commit_tree_id(parent.get())) != 0
                                : isEmptyTree(repo.get(), treeId);
  if (unchanged && !allowEmpty) throw EngineError("nothing_to_commit", "there is nothing to commit");
  std::vector<const git_commit*> parents;
  if (parent) parents.push_back(parent.get());
  const git_oid oid = commitTree(repo.get(), treeId, message, author.get(), parents);
  git_commit* rawCommit = nullptr;
  check(git_commit_lookup(&rawCommit, repo.get(), &oid), "cannot read the new commit");
  CommitPtr created(rawCommit);
  Json result = Json::object();
  result["oid"] = oidText(oid);
  result["filesChanged"] = changedPaths(repo.get(), parent.get(), created.get()).size();
  return result;
}

git_reset_t resetMode(const std::string& mode) {
  if (mode == "soft") return GIT_RESET_SOFT;
  if (mode == "hard") return GIT_RESET_HARD;
  if (mode == "mixed") return GIT_RESET_MIXED;
  throw EngineError("invalid_request", "unknown reset mode " + mode);
}

Json resetOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const git_reset_t mode = resetMode(argStringOr(context, "mode", "mixed"));
  CommitPtr before;
  if (git_repository_head_unborn(repo.get()) != 1) before = resolveCommit(repo.get(), "HEAD");
  CommitPtr target = resolveCommit(repo.get(), argStringOr(context, "target", "HEAD"));
  git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
  checkout.checkout_strategy = GIT_CHECKOUT_FORCE;
  check(git_reset(repo.get(), reinterpret_cast<git_object*>(target.get()), mode,
                  mode == GIT_RESET_HARD ? &checkout : nullptr),
        "cannot reset");
  Json result = Json::object();
  result["oid"] = oidText(*git_commit_id(target.get()));
  result["changedPaths"] = changedPaths(repo.get(), before.get(), target.get());
  return result;
}

}  // namespace

void addChangeOperations(std::map<std::string, Operation>& table) {
  table["commit"] = commitOp;
  table["reset"] = resetOp;
}

}  // namespace tovik_git
