/*
 * Joins another revision to the current branch, by fast-forward, merge commit or rebase, and
 * resumes a merge or rebase that stopped on conflicts. Both starting calls refuse when an
 * operation is already in progress, HEAD is unborn or detached, then let libgit2's merge analysis
 * choose the path. What a stopped operation needs to go on lives in the repository itself (its
 * index and state files), so the continuing calls take only the repository and the context.
 * Results share one JSON shape, and a conflict is returned as a result, while local changes in the
 * way are thrown as an error.
 */
#include "tools/tovik_git/integration.h"

#include <vector>

#include "tools/tovik_git/cli_rebase_todo.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// Reads HEAD and the state at the moment of the call, so callers build it after the refs have
// moved and the state files are gone. The oid is null when HEAD names no commit. Paths and
// conflicts start as empty arrays, so a caller fills in only what applies.
Json outcome(git_repository* repo, const std::string& result) {
  Json out = Json::object();
  out["result"] = result;
  out["changedPaths"] = Json::array();
  git_oid head;
  out["oid"] = git_reference_name_to_id(&head, repo, "HEAD") == 0 ? Json(oidText(head)) : Json(nullptr);
  out["state"] = stateName(repo);
  out["conflicts"] = Json::array();
  return out;
}

// Lists each conflicted path with the object ids of its three sides, a missing side being null.
Json conflictList(git_index* index) {
  Json conflicts = Json::array();
  git_index_conflict_iterator* raw = nullptr;
  if (git_index_conflict_iterator_new(&raw, index) < 0) return conflicts;
  ConflictIterPtr iter(raw);
  const git_index_entry* ancestor = nullptr;
  const git_index_entry* ours = nullptr;
  const git_index_entry* theirs = nullptr;
  auto side = [](const git_index_entry* entry) {
    return entry != nullptr ? Json(oidText(entry->id)) : Json(nullptr);
  };
  while (git_index_conflict_next(&ancestor, &ours, &theirs, iter.get()) == 0) {
    // A side is null where the file does not exist there, so the path comes from the first one
    // present. For a file we deleted and they changed, ours is null and theirs gives the path.
    const git_index_entry* any = ours != nullptr ? ours : (theirs != nullptr ? theirs : ancestor);
    Json entry = Json::object();
    entry["path"] = any->path;
    entry["ancestor"] = side(ancestor);
    entry["ours"] = side(ours);
    entry["theirs"] = side(theirs);
    conflicts.push_back(entry);
  }
  return conflicts;
}

// Tries the text as a reference name first, so that the annotated commit remembers the branch it
// came from; anything else, such as a commit id, is resolved to a plain commit.
AnnotatedPtr annotated(git_repository* repo, const std::string& revision) {
  git_annotated_commit* raw = nullptr;
  git_reference* rawRef = nullptr;
  int found = git_reference_dwim(&rawRef, repo, revision.c_str());
  RefPtr ref(rawRef);
  if (found == 0) {
    check(git_annotated_commit_from_ref(&raw, repo, ref.get()), "cannot read " + revision);
    return AnnotatedPtr(raw);
  }
  CommitPtr commit = resolveCommit(repo, revision);
  check(git_annotated_commit_lookup(&raw, repo, git_commit_id(commit.get())), "cannot read " + revision);
  return AnnotatedPtr(raw);
}

// Looks at the repository's operation state, not at changed files: an unfinished merge or rebase
// has state files that a new operation would collide with.
void requireClean(git_repository* repo) {
  if (git_repository_state(repo) != GIT_REPOSITORY_STATE_NONE) {
    throw EngineError("in_progress", "a " + stateName(repo) + " is in progress; continue or abort it");
  }
}

void throwDirty(const std::string& what) {
  throw EngineError("dirty_worktree", "uncommitted changes are in the way of the " + what);
}

}  // namespace

Json mergeInto(git_repository* repo, const OperationContext& context, const std::string& revision,
               FastForward ff) {
  requireClean(repo);
  if (git_repository_head_unborn(repo) == 1) throw EngineError("unborn", "the branch has no commit yet");
  const std::string branch = currentBranch(repo);
  if (branch.empty()) throw EngineError("detached_head", "HEAD is detached");
  AnnotatedPtr theirs = annotated(repo, revision);
  const git_annotated_commit* heads[] = {theirs.get()};
  git_merge_analysis_t analysis;
  git_merge_preference_t preference;
  check(git_merge_analysis(&analysis, &preference, repo, heads, 1), "cannot compare with " + revision);
  // Taken before any ref moves, as the old side of the changed paths.
  CommitPtr before = resolveCommit(repo, "HEAD");
  if (analysis & GIT_MERGE_ANALYSIS_UP_TO_DATE) return outcome(repo, "up_to_date");
  // With fast-forward refused, a branch that could simply move on goes down to the real merge and
  // gets a commit with two parents.
  if ((analysis & GIT_MERGE_ANALYSIS_FASTFORWARD) && ff != FastForward::refused) {
    const git_oid target = *git_annotated_commit_id(theirs.get());
    try {
      fastForward(repo, branch, target, "merge " + revision + ": fast-forward");
    } catch (const EngineError& error) {
      // A conflict here means that local files block the checkout, since a fast-forward merges no
      // content; it is reported as a dirty worktree. Other errors pass unchanged.
      if (error.code() == "conflict") throwDirty("merge");
      throw;
    }
    Json out = outcome(repo, "fast_forward");
    CommitPtr after = resolveCommit(repo, "HEAD");
    out["changedPaths"] = changedPaths(repo, before.get(), after.get());
    return out;
  }
  if (ff == FastForward::required) {
    throw EngineError("non_fast_forward", revision + " cannot be fast-forwarded onto " + branch);
  }
  // The last chance to cancel before git_merge writes to the index, the working files and the
  // merge state.
  context.throwIfCancelled();
  SignaturePtr author = authorSignature(repo, context.config);
  git_merge_options mergeOptions = GIT_MERGE_OPTIONS_INIT;
  git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
  // The safe strategy refuses to overwrite local changes, and allowing conflicts lets the checkout
  // write conflicted files instead of failing on them.
  checkout.checkout_strategy = GIT_CHECKOUT_SAFE | GIT_CHECKOUT_ALLOW_CONFLICTS;
  const int merged = git_merge(repo, heads, 1, &mergeOptions, &checkout);
  // This code means that local changes stopped the checkout. Conflicts between the two sides do
  // not fail the call; they are found in the index below.
  if (merged == GIT_ECONFLICT) throwDirty("merge");
  check(merged, "cannot merge " + revision);
  IndexPtr index = repoIndex(repo);
  if (git_index_has_conflicts(index.get())) {
    // Returns with the merge state left in place, because continueMerge reads the merge heads and
    // the message from it.
    Json out = outcome(repo, "conflict");
    out["conflicts"] = conflictList(index.get());
    return out;
  }
  CommitPtr head = resolveCommit(repo, "HEAD");
  git_commit* rawTheirs = nullptr;
  check(git_commit_lookup(&rawTheirs, repo, git_annotated_commit_id(theirs.get())),
        "cannot read " + revision);
  CommitPtr theirCommit(rawTheirs);
  const std::string message = "Merge " + revision + " into " + branch + "\n";
  // HEAD goes first, so the branch's own history stays the first-parent line.
  commitIndex(repo, index.get(), message, author.get(), {head.get(), theirCommit.get()});
  // Only after the commit exists: this removes the merge head and message files, and outcome then
  // reports the state without a merge.
  git_repository_state_cleanup(repo);
  Json out = outcome(repo, "merged");
  CommitPtr after = resolveCommit(repo, "HEAD");
  out["changedPaths"] = changedPaths(repo, before.get(), after.get());
  return out;
}

// Replays the remaining operations, for a new rebase and a resumed one alike. Each turn applies
// one change, stops if it conflicts and otherwise commits it before the next is applied.
Json runRebase(git_repository* repo, const OperationContext& context, git_rebase* rebase, CommitPtr before) {
  SignaturePtr committer = authorSignature(repo, context.config);
  const size_t total = git_rebase_operation_entrycount(rebase);
  auto stopOnConflict = [&]() -> std::optional<Json> {
    IndexPtr index = repoIndex(repo);
    if (!git_index_has_conflicts(index.get())) return std::nullopt;
    Json out = outcome(repo, "conflict");
    out["conflicts"] = conflictList(index.get());
    // The current operation counts from zero: a stop on the third of five changes has index 2 and
    // reports step 3 of 5.
    out["step"] = git_rebase_operation_current(rebase) + 1;
    out["total"] = total;
    writeCliRebaseTodo(repo, rebase);
    return out;
  };
  auto commitCurrent = [&]() {
    git_oid oid;
    const int result = git_rebase_commit(&oid, rebase, nullptr, committer.get(), nullptr, nullptr);
    // GIT_EAPPLIED says that the change is already in the new base and leaves nothing to commit,
    // so the step is passed over rather than failing the rebase.
    if (result != GIT_EAPPLIED) check(result, "cannot commit a rebased change");
  };
  git_rebase_operation* operation = nullptr;
  while (true) {
    context.throwIfCancelled();
    const int next = git_rebase_next(&operation, rebase);
    if (next == GIT_ITEROVER) break;
    if (next == GIT_ECONFLICT) throwDirty("rebase");
    check(next, "cannot rebase");
    // Must come before the commit, as an index with conflicts cannot be written as a tree. The
    // stopped change stays uncommitted for continueRebase.
    if (auto stopped = stopOnConflict()) return *stopped;
    commitCurrent();
  }
  // Moves the branch to the replayed commits and attaches HEAD to it again, so the outcome is read
  // after it.
  check(git_rebase_finish(rebase, committer.get()), "cannot finish the rebase");
  Json out = outcome(repo, "rebased");
  CommitPtr after = resolveCommit(repo, "HEAD");
  out["changedPaths"] = changedPaths(repo, before.get(), after.get());
  out["total"] = total;
  return out;
}

Json rebaseOnto(git_repository* repo, const OperationContext& context, const std::string& revision) {
  requireClean(repo);
  if (git_repository_head_unborn(repo) == 1) throw EngineError("unborn", "the branch has no commit yet");
  const std::string branch = currentBranch(repo);
  if (branch.empty()) throw EngineError("detached_head", "HEAD is detached");
  AnnotatedPtr upstream = annotated(repo, revision);
  const git_annotated_commit* heads[] = {upstream.get()};
  git_merge_analysis_t analysis;
  git_merge_preference_t preference;
  check(git_merge_analysis(&analysis, &preference, repo, heads, 1), "cannot compare with " + revision);
  // The revision is already in HEAD's history, so there is nothing to replay onto.
  if (analysis & GIT_MERGE_ANALYSIS_UP_TO_DATE) return outcome(repo, "up_to_date");
  CommitPtr before = resolveCommit(repo, "HEAD");
  // HEAD has no commits of its own here, so moving the branch gives the same result as a rebase.
  if (analysis & GIT_MERGE_ANALYSIS_FASTFORWARD) {
    try {
      fastForward(repo, branch, *git_annotated_commit_id(upstream.get()),
                  "rebase " + revision + ": fast-forward");
    } catch (const EngineError& error) {
      if (error.code() == "conflict") throwDirty("rebase");
      throw;
    }
    Json out = outcome(repo, "fast_forward");
    CommitPtr after = resolveCommit(repo, "HEAD");
    out["changedPaths"] = changedPaths(repo, before.get(), after.get());
    return out;
  }
  git_status_options statusOptions = GIT_STATUS_OPTIONS_INIT;
  statusOptions.flags = 0;  // tracked files only: untracked ones do not stop a rebase
  git_status_list* rawStatus = nullptr;
  check(git_status_list_new(&rawStatus, repo, &statusOptions), "cannot read the status");
  StatusListPtr status(rawStatus);
  // Any staged or unstaged change to a tracked file counts, checked before git_rebase_init writes
  // its state.
  if (git_status_list_entrycount(status.get()) > 0) throwDirty("rebase");
  git_rebase_options options = GIT_REBASE_OPTIONS_INIT;
  git_rebase* raw = nullptr;
  // The null branch means the current HEAD, and the null onto means that the commits are replayed
  // on the upstream itself.
  check(git_rebase_init(&raw, repo, nullptr, upstream.get(), nullptr, &options), "cannot start the rebase");
  RebasePtr rebase(raw);
  return runRebase(repo, context, rebase.get(), std::move(before));
}

// Commits the change whose conflicts the user has resolved and staged, then hands the rest to
// runRebase.
Json continueRebase(git_repository* repo, const OperationContext& context) {
  git_rebase_options options = GIT_REBASE_OPTIONS_INIT;
  git_rebase* raw = nullptr;
  check(git_rebase_open(&raw, repo, &options), "cannot resume the rebase");
  RebasePtr rebase(raw);
  IndexPtr index = repoIndex(repo);
  if (git_index_has_conflicts(index.get()))
    throw EngineError("conflict", "resolve the conflicts before continuing");
  SignaturePtr committer = authorSignature(repo, context.config);
  // A rebase that was opened before its first change was applied has no current operation, hence
  // nothing to commit yet.
  if (git_rebase_operation_current(rebase.get()) != GIT_REBASE_NO_OPERATION) {
    git_oid oid;
    const int result = git_rebase_commit(&oid, rebase.get(), nullptr, committer.get(), nullptr, nullptr);
    if (result != GIT_EAPPLIED) check(result, "cannot commit the resolved change");
  }
  CommitPtr before = resolveCommit(repo, "HEAD");
  return runRebase(repo, context, rebase.get(), std::move(before));
}

// Called by libgit2 once for each merge head; a nonzero return would end the walk early.
int collectMergeHead(const git_oid* oid, void* payload) {
  static_cast<std::vector<git_oid>*>(payload)->push_back(*oid);
  return 0;
}

// Finishes a stopped merge from the index, the recorded merge heads and the prepared message,
// which falls back to "Merge" when none can be read.
Json continueMerge(git_repository* repo, const OperationContext& context) {
  IndexPtr index = repoIndex(repo);
  if (git_index_has_conflicts(index.get()))
    throw EngineError("conflict", "resolve the conflicts before continuing");
  std::vector<git_oid> heads;
  check(git_repository_mergehead_foreach(repo, collectMergeHead, &heads), "cannot read the merge heads");
  GitBuf message;
  std::string text = "Merge\n";
  if (git_repository_message(&message.value, repo) == 0) text.assign(message.value.ptr, message.value.size);
  SignaturePtr author = authorSignature(repo, context.config);
  CommitPtr head = resolveCommit(repo, "HEAD");
  // Owns the commits that the raw pointers in the parents list refer to, so it must outlive the
  // commitIndex call.
  std::vector<CommitPtr> owned;
  // HEAD first, then the merge heads in recorded order: one merge head gives two parents, two give
  // three.
  std::vector<const git_commit*> parents = {head.get()};
  for (const git_oid& oid : heads) {
    git_commit* raw = nullptr;
    check(git_commit_lookup(&raw, repo, &oid), "cannot read a merge head");
    owned.emplace_back(raw);
    parents.push_back(raw);
  }
  commitIndex(repo, index.get(), text, author.get(), parents);
  git_repository_state_cleanup(repo);
  Json out = outcome(repo, "merged");
  CommitPtr after = resolveCommit(repo, "HEAD");
  // The head handle still names the commit from before the merge, though HEAD itself has moved on.
  out["changedPaths"] = changedPaths(repo, head.get(), after.get());
  return out;
}

}  // namespace tovik_git
