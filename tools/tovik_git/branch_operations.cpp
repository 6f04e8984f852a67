// branches, branch_create, checkout, branch_delete, branch_set_upstream and head_set.
#include <vector>

#include "tools/tovik_git/git_command_branches.h"
#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// One pass over the iterator fills both lists. Remote rows carry just a name and an oid; local
// rows also get their upstream, distance and time, with defaults that stand when a lookup fails.
Json branchesOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  Json local = Json::array();
  Json remote = Json::array();
  git_branch_iterator* rawIter = nullptr;
  check(git_branch_iterator_new(&rawIter, repo.get(), GIT_BRANCH_ALL), "cannot list branches");
  BranchIterPtr iter(rawIter);
  git_reference* rawRef = nullptr;
  git_branch_t type;
  const std::string head = currentBranch(repo.get());
  while (git_branch_next(&rawRef, &type, iter.get()) == 0) {
    // Takes ownership at once, so the reference is freed on each way out of the turn, the early
    // continues included.
    RefPtr ref(rawRef);
    const char* name = nullptr;
    git_branch_name(&name, ref.get());
    const git_oid* target = git_reference_target(ref.get());
    Json row = Json::object();
    row["name"] = name != nullptr ? name : "";
    row["oid"] = target != nullptr ? Json(oidText(*target)) : Json(nullptr);
    if (type == GIT_BRANCH_REMOTE) {
      if (target == nullptr) continue;  // origin/HEAD
      remote.push_back(row);
      continue;
    }
    row["isHead"] = head == row["name"].get<std::string>();
    const std::string upstream = upstreamName(repo.get(), row["name"]);
    row["upstream"] = upstream.empty() ? Json(nullptr) : Json(upstream);
    // These values remain for a branch without an upstream, and for one whose upstream is
    // configured but no longer has a remote-tracking reference. So 0 and 0 need not mean up to
    // date.
    row["ahead"] = 0;
    row["behind"] = 0;
    row["time"] = nullptr;
    if (target != nullptr) {
      git_commit* rawCommit = nullptr;
      if (git_commit_lookup(&rawCommit, repo.get(), target) == 0) {
        CommitPtr commit(rawCommit);
        row["time"] = static_cast<std::int64_t>(git_commit_time(commit.get()));
      }
      git_oid upstreamOid;
      // An upstream of "origin/main" is looked up as "refs/remotes/origin/main". The name is built
      // even when the upstream is empty, but the test below then skips the lookup.
      const std::string upstreamRef = "refs/remotes/" + upstream;
      if (!upstream.empty() && git_reference_name_to_id(&upstreamOid, repo.get(), upstreamRef.c_str()) == 0) {
        size_t ahead = 0;
        size_t behind = 0;
        // With two commits made here and one fetched since the branches parted, ahead is 2 and
        // behind is 1.
        if (git_graph_ahead_behind(&ahead, &behind, repo.get(), target, &upstreamOid) == 0) {
          row["ahead"] = ahead;
          row["behind"] = behind;
        }
      }
    }
    local.push_back(row);
  }
  Json result = Json::object();
  result["local"] = local;
  result["remote"] = remote;
  // Stays null unless origin/HEAD exists, is symbolic and points below refs/remotes/origin/.
  result["defaultRemoteHead"] = nullptr;
  git_reference* rawRemoteHead = nullptr;
  if (git_reference_lookup(&rawRemoteHead, repo.get(), "refs/remotes/origin/HEAD") == 0) {
    RefPtr remoteHead(rawRemoteHead);
    if (const char* symbolic = git_reference_symbolic_target(remoteHead.get())) {
      std::string name = symbolic;
      const std::string prefix = "refs/remotes/origin/";
      // Searching backwards from position 0 matches at the very start or not at all.
      // "refs/remotes/origin/feature/x" gives "feature/x", so slashes in the branch name survive.
      if (name.rfind(prefix, 0) == 0) result["defaultRemoteHead"] = name.substr(prefix.size());
    }
  }
  return result;
}

struct CheckoutConflicts {
  std::vector<std::string> paths;
};

int noteConflict(git_checkout_notify_t, const char* path, const git_diff_file*, const git_diff_file*,
                 const git_diff_file*, void* payload) {
  // The path is copied into the list. Returning 0 lets libgit2 go on to the next conflict, so the
  // caller gets the whole list; another value would cancel the checkout at the first one.
  static_cast<CheckoutConflicts*>(payload)->paths.emplace_back(path);
  return 0;
}

// Checks out a commit's tree keeping uncommitted changes; refuses with the paths in the way.
void checkoutCarrying(git_repository* repo, git_commit* commit, const std::string& dirty) {
  git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
  CheckoutConflicts conflicts;
  // Just the exact word "discard" overwrites uncommitted changes. Any other value, a misspelt one
  // too, falls to the mode that keeps them.
  options.checkout_strategy = dirty == "discard" ? GIT_CHECKOUT_FORCE : GIT_CHECKOUT_SAFE;
  options.notify_flags = GIT_CHECKOUT_NOTIFY_CONFLICT;
  options.notify_cb = noteConflict;
  options.notify_payload = &conflicts;
  const int result = git_checkout_tree(repo, reinterpret_cast<git_object*>(commit), &options);
  // Tested ahead of the general check so that the caller gets the paths and the "dirty_worktree"
  // code rather than a plain checkout failure.
  if (result == GIT_ECONFLICT || !conflicts.paths.empty()) {
    Json detail = Json::object();
    detail["paths"] = conflicts.paths;
    throw EngineError("dirty_worktree", "uncommitted changes are in the way", detail);
  }
  check(result, "cannot check out");
}

// Attaches HEAD to the branch and touches neither index nor files, so a caller that switches
// branches has to check out the tree first. A branch that does not exist is accepted too: HEAD
// then becomes unborn on it.
void moveHead(git_repository* repo, const std::string& branch) {
  const std::string ref = "refs/heads/" + branch;
  check(git_repository_set_head(repo, ref.c_str()), "cannot switch to " + branch);
}

// Reads HEAD from the repository, so it has to run after moveHead to report the new branch. A null
// commit stands for a side without history and gives a null oid.
Json checkoutResult(git_repository* repo, const std::string& name, const git_commit* before,
                    const git_commit* after) {
  Json result = Json::object();
  result["name"] = name;
  result["oid"] = after != nullptr ? Json(oidText(*git_commit_id(after))) : Json(nullptr);
  result["head"] = headJson(repo);
  result["changedPaths"] = changedPaths(repo, before, after);
  return result;
}

CommitPtr headCommitOrNull(git_repository* repo) {
  // Here 1 means unborn; an error code is negative, so it goes on to the resolve below.
  if (git_repository_head_unborn(repo) == 1) return nullptr;
  return resolveCommit(repo, "HEAD");
}

// git keeps a branch to the one worktree that has it checked out; checking it out here too would
// leave the other worktree's files behind its branch.
void refuseBranchOfAnotherWorktree(git_repository* repo, git_reference* branch, const std::string& name) {
  // This worktree has its own current branch checked out as well, and the test below would count
  // that, so choosing the current branch again has to return first.
  if (currentBranch(repo) == name) return;
  if (git_branch_is_checked_out(branch) == 1) {
    throw EngineError("invalid_request", "the branch " + name +
                                             " is checked out in another worktree; switch there, or check out "
                                             "another branch in that worktree first",
                      {{"reason", "branchInOtherWorktree"}});
  }
}

// Creates the branch before the checkout and moves HEAD last. A refused checkout therefore has to
// take the new branch away again, which the catch below does.
Json branchCreateOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argString(context, "name");
  // Without a checkout no files are written, so that case stays with libgit2 whatever the working
  // tree needs.
  if (argBool(context, "checkout", true) && throughGitCommand(gitCommandNeeds(context, repo.get()).worktree))
    return gitCommandBranchCreate(context, repo.get(), name, argStringOr(context, "target", "HEAD"));
  // Checks the full reference name, as the rules apply to that: "a..b" or a name with a space is
  // refused before anything is created.
  if (git_reference_is_valid_name(("refs/heads/" + name).c_str()) != 1) {
    throw EngineError("invalid_request", "\"" + name + "\" is not a valid branch name");
  }
  const bool doCheckout = argBool(context, "checkout", true);
  git_reference* existing = nullptr;
  if (git_branch_lookup(&existing, repo.get(), name.c_str(), GIT_BRANCH_LOCAL) == 0) {
    git_reference_free(existing);
    throw EngineError("branch_exists", "the branch " + name + " already exists");
  }
  CommitPtr before = headCommitOrNull(repo.get());
  const std::string target = argStringOr(context, "target", "HEAD");
  // Applies just to the default target. An unborn repository can still hold other commits, fetched
  // ones for instance, and an explicit target is resolved as usual below.
  if (!before && target == "HEAD") {
    // An unborn repository: the branch is born with its first commit.
    if (doCheckout) moveHead(repo.get(), name);
    return checkoutResult(repo.get(), name, nullptr, nullptr);
  }
  CommitPtr commit = resolveCommit(repo.get(), target);
  git_reference* rawRef = nullptr;
  // The final 0 means no force: a branch that appeared since the lookup above makes this fail
  // instead of being overwritten.
  check(git_branch_create(&rawRef, repo.get(), name.c_str(), commit.get(), 0), "cannot create " + name);
  RefPtr created(rawRef);
  if (doCheckout) {
    try {
      // Runs while HEAD still names the old commit, because libgit2 takes HEAD's tree as the
      // baseline for telling local edits from old content. With HEAD moved first, untouched old
      // files would look like the user's changes.
      checkoutCarrying(repo.get(), commit.get(), argStringOr(context, "dirty", "carry"));
    } catch (...) {
      // The delete removes the reference from the repository, while created still owns the object
      // and frees it. Its result is ignored so that the checkout's own error reaches the caller.
      git_branch_delete(created.get());
      throw;
    }
    moveHead(repo.get(), name);
  }
  return checkoutResult(repo.get(), name, before.get(), commit.get());
}

// A local branch of that name wins. Failing that, origin's branch is checked out and a tracking
// local branch made for it, unless createFromRemote is false.
Json checkoutOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argString(context, "branch");
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree))
    return gitCommandCheckout(context, repo.get(), name, argStringOr(context, "dirty", "carry"),
                              argBool(context, "createFromRemote", true));
  CommitPtr before = headCommitOrNull(repo.get());
  git_reference* rawLocal = nullptr;
  int found = git_branch_lookup(&rawLocal, repo.get(), name.c_str(), GIT_BRANCH_LOCAL);
  RefPtr local(rawLocal);
  // Just "not found" leads to the remote. Other lookup errors fall through to the check further
  // down and are reported as they are.
  if (found == GIT_ENOTFOUND && argBool(context, "createFromRemote", true)) {
    git_reference* rawRemote = nullptr;
    // For the name "fix" this is "origin/fix"; other remotes are not searched.
    const std::string remoteName = "origin/" + name;
    if (git_branch_lookup(&rawRemote, repo.get(), remoteName.c_str(), GIT_BRANCH_REMOTE) == 0) {
      RefPtr remote(rawRemote);
      git_commit* rawCommit = nullptr;
      check(git_commit_lookup(&rawCommit, repo.get(), git_reference_target(remote.get())),
            "cannot read " + remoteName);
      CommitPtr commit(rawCommit);
      // The tree comes before the branch here, so a refusal over uncommitted changes leaves no new
      // branch behind and needs no clean-up.
      checkoutCarrying(repo.get(), commit.get(), argStringOr(context, "dirty", "carry"));
      check(git_branch_create(&rawLocal, repo.get(), name.c_str(), commit.get(), 0), "cannot create " + name);
      // The failed lookup left local empty; from here it owns the new reference, which the
      // upstream call needs.
      local.reset(rawLocal);
      check(git_branch_set_upstream(local.get(), remoteName.c_str()), "cannot track " + remoteName);
      moveHead(repo.get(), name);
      return checkoutResult(repo.get(), name, before.get(), commit.get());
    }
  }
  // Reached when origin has no such branch either, or when the caller did not want one created
  // from it.
  if (found == GIT_ENOTFOUND) throw EngineError("branch_missing", "there is no branch " + name);
  check(found, "cannot read " + name);
  git_commit* rawCommit = nullptr;
  check(git_commit_lookup(&rawCommit, repo.get(), git_reference_target(local.get())), "cannot read " + name);
  CommitPtr commit(rawCommit);
  if (git_repository_state(repo.get()) != GIT_REPOSITORY_STATE_NONE) {
    throw EngineError("in_progress", "finish or abort the " + stateName(repo.get()) + " first");
  }
  // Has to come before the checkout: a refusal after it would leave this worktree's files on a
  // branch that HEAD does not name.
  refuseBranchOfAnotherWorktree(repo.get(), local.get(), name);
  checkoutCarrying(repo.get(), commit.get(), argStringOr(context, "dirty", "carry"));
  moveHead(repo.get(), name);
  return checkoutResult(repo.get(), name, before.get(), commit.get());
}

Json branchDeleteOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argString(context, "name");
  git_reference* raw = nullptr;
  const int found = git_branch_lookup(&raw, repo.get(), name.c_str(), GIT_BRANCH_LOCAL);
  RefPtr branch(raw);
  if (found == GIT_ENOTFOUND) throw EngineError("branch_missing", "there is no branch " + name);
  check(found, "cannot read " + name);
  // Stands outside the force test, so force does not get past it.
  if (git_branch_is_head(branch.get()) == 1) {
    throw EngineError("invalid_request", "cannot delete the current branch " + name);
  }
  if (!argBool(context, "force", false)) {
    git_oid head;
    // Merged means that the tip is HEAD's commit or one of its ancestors. If HEAD has no commit
    // yet there is nothing to compare with, and the branch is deleted without this test.
    if (git_reference_name_to_id(&head, repo.get(), "HEAD") == 0) {
      const git_oid* tip = git_reference_target(branch.get());
      // The equality test is needed because libgit2 does not count a commit as its own descendant:
      // a branch just made from HEAD would otherwise seem unmerged. An error from the graph walk
      // is not 1 either, and so refuses.
      if (tip != nullptr && !git_oid_equal(tip, &head) &&
          git_graph_descendant_of(repo.get(), &head, tip) != 1) {
        throw EngineError("invalid_request", name + " is not merged; delete it with force");
      }
    }
  }
  check(git_branch_delete(branch.get()), "cannot delete " + name);
  return Json::object();
}

Json branchSetUpstreamOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argString(context, "name");
  const auto upstream = argOptionalString(context, "upstream");
  git_reference* raw = nullptr;
  const int found = git_branch_lookup(&raw, repo.get(), name.c_str(), GIT_BRANCH_LOCAL);
  RefPtr branch(raw);
  if (found == GIT_ENOTFOUND) throw EngineError("branch_missing", "there is no branch " + name);
  check(found, "cannot read " + name);
  // A null name removes the tracking configuration, so leaving out "upstream" is how a caller
  // stops tracking.
  const int result = git_branch_set_upstream(branch.get(), upstream ? upstream->c_str() : nullptr);
  if (result == GIT_ENOTFOUND)
    throw EngineError("ref_missing", "there is no remote branch " + upstream.value_or(""));
  check(result, "cannot set the upstream of " + name);
  return Json::object();
}

// Switches the branch name alone. Index and files stay as they are, so where the two commits
// differ, the difference shows up as changes against the new HEAD.
Json headSetOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  moveHead(repo.get(), argString(context, "branch"));
  Json result = Json::object();
  result["head"] = headJson(repo.get());
  return result;
}

}  // namespace

void addBranchOperations(std::map<std::string, Operation>& table) {
  table["branches"] = branchesOp;
  table["branch_create"] = branchCreateOp;
  table["checkout"] = checkoutOp;
  table["branch_delete"] = branchDeleteOp;
  table["branch_set_upstream"] = branchSetUpstreamOp;
  table["head_set"] = headSetOp;
}

}  // namespace tovik_git
