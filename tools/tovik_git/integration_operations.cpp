// merge, rebase, continue and abort.
#include "tools/tovik_git/cli_rebase.h"
#include "tools/tovik_git/git_command_integration.h"
#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/integration.h"
#include "tools/tovik_git/merge_abort.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// Maps the request's word to a fast-forward rule: "merge" gives refused, so a merge commit is
// wanted even where HEAD could simply move forward. An unknown word throws instead of falling
// back.
FastForward mergeStrategy(const std::string& strategy) {
  if (strategy == "ff_only") return FastForward::required;
  if (strategy == "merge") return FastForward::refused;
  if (strategy == "ff") return FastForward::allowed;
  throw EngineError("invalid_request", "unknown merge strategy " + strategy);
}

Json mergeOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string branch = argString(context, "branch");
  // Read before the route is chosen, so an unknown strategy is refused whether git or libgit2
  // would do the merge.
  const FastForward ff = mergeStrategy(argStringOr(context, "strategy", "merge"));
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree)) return gitCommandMerge(context, repo.get(), branch, ff);
  return mergeInto(repo.get(), context, branch, ff);
}

Json rebaseOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string onto = argString(context, "onto");
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree)) return gitCommandRebase(context, repo.get(), onto);
  return rebaseOnto(repo.get(), context, onto);
}

bool rebasing(git_repository* repo) { return stateName(repo) == "rebase"; }

// Picks what to finish from the repository's state on disk, since nothing is kept from the request
// that stopped.
Json continueOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree))
    return gitCommandContinue(context, repo.get());
  if (rebasing(repo.get())) {
    // The refusal has to throw: if it returned, continueRebase would run on a rebase libgit2
    // cannot read. abortOp still handles such a rebase, through abortCliRebase.
    if (!libgit2ReadsRebase(repo.get())) refuseCliRebaseContinue();
    return continueRebase(repo.get(), context);
  }
  if (git_repository_state(repo.get()) == GIT_REPOSITORY_STATE_MERGE)
    return continueMerge(repo.get(), context);
  throw EngineError("not_in_progress", "no merge or rebase is in progress");
}

Json abortOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree)) return gitCommandAbort(context, repo.get());
  // Tested before the libgit2 branch, because git_rebase_open needs a rebase state that libgit2
  // can read.
  if (rebasing(repo.get()) && !libgit2ReadsRebase(repo.get())) {
    abortCliRebase(repo.get());
  } else if (rebasing(repo.get())) {
    git_rebase_options options = GIT_REBASE_OPTIONS_INIT;
    git_rebase* raw = nullptr;
    check(git_rebase_open(&raw, repo.get(), &options), "cannot open the rebase");
    RebasePtr rebase(raw);
    check(git_rebase_abort(rebase.get()), "cannot abort the rebase");
  } else if (git_repository_state(repo.get()) != GIT_REPOSITORY_STATE_NONE) {
    // Reached for every state other than none and a rebase, not only a merge. Where there are no
    // merge heads, abortMerge works from the index's differences with HEAD.
    abortMerge(repo.get());
  } else {
    throw EngineError("not_in_progress", "no merge or rebase is in progress");
  }
  Json out = Json::object();
  out["result"] = "aborted";
  out["changedPaths"] = Json::array();
  // Read after the abort, so the answer gives the state the repository is in now.
  out["state"] = stateName(repo.get());
  return out;
}

}  // namespace

void addIntegrationOperations(std::map<std::string, Operation>& table) {
  table["merge"] = mergeOp;
  table["rebase"] = rebaseOp;
  table["continue"] = continueOp;
  table["abort"] = abortOp;
}

}  // namespace tovik_git
