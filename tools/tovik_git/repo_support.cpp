/*
 * Shared groundwork for the operations: opening repositories, reading HEAD and revisions, and
 * creating commits or moving branches. Raw libgit2 handles are wrapped in owning pointers as soon
 * as they are obtained, because the checks that follow may throw. openRepo goes through the
 * repository cache when there is one, and its handle returns there when the pointer is destroyed.
 * Failures leave as EngineError with a code, while some lookups answer with an empty string
 * instead.
 */
#include "tools/tovik_git/repo_support.h"

#include <pwd.h>
#include <sys/stat.h>

#include <exception>

#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repository_cache.h"

#include <vector>

namespace tovik_git {

RepoPtr openRepoAt(const std::string& path) {
  git_repository* raw = nullptr;
  // NO_SEARCH keeps libgit2 from climbing to parent folders, so a plain folder inside a repository
  // isn't mistaken for that repository.
  const int result = git_repository_open_ext(&raw, path.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
  RepoPtr repo(raw);
  // Tested before the general errors, so that a repository of another account gets its own
  // explanation.
  if (refusedForOwner(result)) refuseOtherOwner(path);
  if (result == GIT_ENOTFOUND) throw EngineError("not_a_repo", path + " is not a git repository");
  check(result, "cannot open " + path);
  return repo;
}

bool refusedForOwner(int result) {
  if (result == GIT_EOWNER) return true;
  // Some versions of the library report a missing safe.directory in place of the owner.
  const git_error* last = git_error_last();
  // The last message is read only for a failed result, since one from an earlier call may still be
  // set after a success.
  const std::string said = result < 0 && last != nullptr && last->message != nullptr ? last->message : "";
  return said.find("safe.directory") != std::string::npos || said.find("not owned") != std::string::npos;
}

void refuseOtherOwner(const std::string& path) {
  // Clears the ownership message, which refusedForOwner would otherwise find again after a later
  // failure that sets no message.
  git_error_clear();
  // The folder git finds the repository in first: the working tree's .git, else the folder itself.
  struct stat info {};
  const std::string gitFolder = path + "/.git";
  // The second stat runs only if the first fails, as in a bare repository without a .git entry. If
  // both fail, the id is set to -1 so that no real account is named by accident.
  if (stat(gitFolder.c_str(), &info) != 0 && stat(path.c_str(), &info) != 0) info.st_uid = static_cast<uid_t>(-1);
  // Stays as the answer, for example "uid 1001", when the system has no account name for that id.
  std::string owner = "uid " + std::to_string(info.st_uid);
  if (const passwd* account = getpwuid(info.st_uid); account != nullptr && account->pw_name != nullptr)
    owner = account->pw_name;
  throw EngineError("not_a_repo",
                    "the repository at " + path + " is owned by " + owner +
                        ", another account, so git will not work in it: if you trust it, add it to safe.directory "
                        "(git config --global --add safe.directory " + path + ")",
                    {{"reason", "notOwned"}, {"owner", owner}, {"path", path}});
}

RepoPtr openRepo(const OperationContext& context) {
  if (context.repositories == nullptr) return openRepoAt(context.repoPath());
  const std::string path = context.repoPath();
  RepositoryCache* cache = context.repositories;
  // Tells the cache whether the request depends on the index; just these two operations are
  // declared as doing so.
  const bool readsIndex = context.op == "status" || context.op == "open";
  const RepositoryCache::Lease lease =
      cache->take(path, readsIndex ? RepositoryCache::Reads::index : RepositoryCache::Reads::other);
  // A lease without a handle means the cache had none to lend, so the repository is opened afresh.
  RepoPtr repo = lease.repo != nullptr ? RepoPtr(lease.repo) : openRepoAt(path);
  // Back to the cache once the request is done with it, unless it failed on the way.
  repo.get_deleter().giveBack = [cache, lease](git_repository* done) {
    // The count is positive while an exception unwinds the stack. The handle may then be in an
    // unknown state, so it is dropped instead of reused, and the cache is told before the memory
    // is freed.
    if (std::uncaught_exceptions() > 0) {
      cache->forget(done);
      git_repository_free(done);
    } else {
      cache->give(lease, done);
    }
  };
  return repo;
}

IndexPtr repoIndex(git_repository* repo) {
  git_index* raw = nullptr;
  check(git_repository_index(&raw, repo), "cannot read the index");
  return IndexPtr(raw);
}

std::string oidText(const git_oid& oid) {
  // One byte more than the 40 hex digits, for the terminating NUL.
  char text[GIT_OID_HEXSZ + 1];
  git_oid_tostr(text, sizeof text, &oid);
  return text;
}

// Needs the full hexadecimal id; abbreviations and names belong in resolveCommit or resolveTree.
git_oid parseOid(const std::string& text) {
  git_oid oid;
  if (git_oid_fromstr(&oid, text.c_str()) < 0)
    throw EngineError("invalid_request", "not an object id: " + text);
  return oid;
}

// Folds libgit2's finer states into one name per kind of operation. An interrupted mailbox apply
// is reported as a rebase, and any state not listed reads as "clean".
std::string stateName(git_repository* repo) {
  switch (git_repository_state(repo)) {
    case GIT_REPOSITORY_STATE_MERGE:
      return "merge";
    case GIT_REPOSITORY_STATE_REVERT:
    case GIT_REPOSITORY_STATE_REVERT_SEQUENCE:
      return "revert";
    case GIT_REPOSITORY_STATE_CHERRYPICK:
    case GIT_REPOSITORY_STATE_CHERRYPICK_SEQUENCE:
      return "cherry_pick";
    case GIT_REPOSITORY_STATE_BISECT:
      return "bisect";
    case GIT_REPOSITORY_STATE_REBASE:
    case GIT_REPOSITORY_STATE_REBASE_INTERACTIVE:
    case GIT_REPOSITORY_STATE_REBASE_MERGE:
    case GIT_REPOSITORY_STATE_APPLY_MAILBOX:
    case GIT_REPOSITORY_STATE_APPLY_MAILBOX_OR_REBASE:
      return "rebase";
    default:
      return "clean";
  }
}

std::string currentBranch(git_repository* repo) {
  if (git_repository_head_detached(repo) == 1) return "";
  git_reference* raw = nullptr;
  // Reads HEAD itself without following it, so the branch name is found even before the first
  // commit, when the branch doesn't exist yet.
  if (git_reference_lookup(&raw, repo, "HEAD") < 0) return "";
  RefPtr head(raw);
  const char* target = git_reference_symbolic_target(head.get());
  if (target == nullptr) return "";
  std::string name = target;
  const std::string prefix = "refs/heads/";
  // "refs/heads/feature/x" becomes "feature/x"; a target outside refs/heads/ is returned in full.
  return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

Json headJson(git_repository* repo) {
  Json head = Json::object();
  const bool detached = git_repository_head_detached(repo) == 1;
  const bool unborn = git_repository_head_unborn(repo) == 1;
  const std::string branch = currentBranch(repo);
  head["branch"] = branch.empty() ? Json(nullptr) : Json(branch);
  head["detached"] = detached;
  head["unborn"] = unborn;
  git_oid oid;
  // In a repository without commits HEAD has a branch name but no id, so oid is null while branch
  // is set.
  if (!unborn && git_reference_name_to_id(&oid, repo, "HEAD") == 0) {
    head["oid"] = oidText(oid);
  } else {
    head["oid"] = nullptr;
  }
  return head;
}

namespace {

// The revision's object peeled to the given type; `what` names that type in the refusal.
git_object* resolvePeeled(git_repository* repo, const std::string& revision, git_object_t type, const char* what) {
  git_object* raw = nullptr;
  const int result = git_revparse_single(&raw, repo, revision.c_str());
  // Owned before the result is examined, so each throw below releases it. Peeling yields a
  // separate object, which the caller must free.
  ObjectPtr object(raw);
  if (result == GIT_ENOTFOUND || result == GIT_EINVALIDSPEC) {
    throw EngineError("ref_missing", "no revision " + revision);
  }
  check(result, "cannot read " + revision);
  git_object* peeled = nullptr;
  // An annotated tag peels to its commit, and a commit to its tree. A revision that exists but
  // can't be peeled, such as a blob asked for as a commit, is object_missing, not ref_missing.
  checkAs(git_object_peel(&peeled, object.get(), type), "object_missing", revision + " is not a " + what);
  return peeled;
}

}  // namespace

CommitPtr resolveCommit(git_repository* repo, const std::string& revision) {
  // The cast is valid because the object was peeled to exactly this type; resolveTree relies on
  // the same.
  return CommitPtr(reinterpret_cast<git_commit*>(resolvePeeled(repo, revision, GIT_OBJECT_COMMIT, "commit")));
}

TreePtr resolveTree(git_repository* repo, const std::string& revision) {
  return TreePtr(reinterpret_cast<git_tree*>(resolvePeeled(repo, revision, GIT_OBJECT_TREE, "tree")));
}

SignaturePtr authorSignature(git_repository* repo, const EngineConfig& config) {
  git_signature* raw = nullptr;
  // Both parts must be set and not empty. With only a name configured, the whole identity comes
  // from the repository's configuration, never a mix of the two.
  if (config.authorName && config.authorEmail && !config.authorName->empty() &&
      !config.authorEmail->empty()) {
    check(git_signature_now(&raw, config.authorName->c_str(), config.authorEmail->c_str()), "bad author");
    return SignaturePtr(raw);
  }
  if (git_signature_default(&raw, repo) < 0) {
    throw EngineError("identity_missing", "no author name and e-mail are set");
  }
  return SignaturePtr(raw);
}

git_oid commitTree(git_repository* repo, const git_oid& treeId, const std::string& message, git_signature* author,
                   const std::vector<const git_commit*>& parents) {
  git_tree* rawTree = nullptr;
  check(git_tree_lookup(&rawTree, repo, &treeId), "cannot read the tree");
  TreePtr tree(rawTree);
  git_oid commitId;
  // Copied because data() on a const vector gives an array of const pointers, while this list
  // offers a mutable one.
  std::vector<const git_commit*> list = parents;
  // Updating "HEAD" moves the current branch along. libgit2 refuses when the first parent isn't
  // the present tip, so callers must put that commit first; an empty list makes a root commit. The
  // same signature serves as author and committer.
  check(git_commit_create(&commitId, repo, "HEAD", author, author, nullptr, message.c_str(), tree.get(),
                          list.size(), list.data()),
        "cannot commit");
  return commitId;
}

git_oid commitIndex(git_repository* repo, git_index* index, const std::string& message, git_signature* author,
                    const std::vector<const git_commit*>& parents) {
  git_oid treeId;
  // Fails while the index still holds conflicts, so a half-resolved merge can't be committed.
  check(git_index_write_tree(&treeId, index), "cannot write the tree");
  return commitTree(repo, treeId, message, author, parents);
}

Json changedPaths(git_repository* repo, const git_commit* from, const git_commit* to) {
  git_tree* fromTree = nullptr;
  git_tree* toTree = nullptr;
  if (from != nullptr) check(git_commit_tree(&fromTree, from), "cannot read a tree");
  // Wrapped before the second tree is read, because that check may throw.
  TreePtr fromOwned(fromTree);
  if (to != nullptr) check(git_commit_tree(&toTree, to), "cannot read a tree");
  TreePtr toOwned(toTree);
  git_diff* raw = nullptr;
  // A null tree counts as empty, so comparing null with a commit lists every path in it. Renames
  // aren't detected: a moved file appears as its old path and its new one.
  check(git_diff_tree_to_tree(&raw, repo, fromTree, toTree, nullptr), "cannot compare trees");
  DiffPtr diff(raw);
  Json paths = Json::array();
  for (size_t i = 0; i < git_diff_num_deltas(diff.get()); ++i) {
    const git_diff_delta* delta = git_diff_get_delta(diff.get(), i);
    paths.push_back(quotedPath(delta->new_file.path != nullptr ? delta->new_file.path : delta->old_file.path));
  }
  return paths;
}

std::string upstreamName(git_repository* repo, const std::string& branch) {
  git_reference* rawLocal = nullptr;
  // A missing branch and a branch without an upstream both give an empty string, so callers can't
  // tell them apart.
  if (git_branch_lookup(&rawLocal, repo, branch.c_str(), GIT_BRANCH_LOCAL) < 0) return "";
  RefPtr local(rawLocal);
  git_reference* rawUpstream = nullptr;
  if (git_branch_upstream(&rawUpstream, local.get()) < 0) return "";
  RefPtr upstream(rawUpstream);
  const char* name = nullptr;
  if (git_branch_name(&name, upstream.get()) < 0 || name == nullptr) return "";
  return name;
}

void fastForward(git_repository* repo, const std::string& branch, const git_oid& target,
                 const std::string& log) {
  CommitPtr commit;
  {
    git_commit* raw = nullptr;
    check(git_commit_lookup(&raw, repo, &target), "cannot read the target");
    commit.reset(raw);
  }
  // With a detached HEAD the current name is empty, so a named branch then moves without touching
  // the working tree.
  const bool isHead = currentBranch(repo) == branch;
  if (isHead) {
    git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
    // The safe strategy refuses to overwrite local changes. It measures them against HEAD, so the
    // checkout must come before the branch moves; a refusal then also leaves the branch where it
    // was.
    options.checkout_strategy = GIT_CHECKOUT_SAFE;
    check(git_checkout_tree(repo, reinterpret_cast<const git_object*>(commit.get()), &options),
          "cannot check out " + oidText(target));
  }
  git_reference* raw = nullptr;
  const std::string refName = "refs/heads/" + branch;
  // The 1 forces replacement of the existing ref. Ancestry isn't tested here, so that the target
  // descends from the branch is up to the caller.
  check(git_reference_create(&raw, repo, refName.c_str(), &target, 1, log.c_str()), "cannot move " + branch);
  RefPtr moved(raw);
}

}  // namespace tovik_git
