#pragma once

#include <string>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// Opens the request's repository; a folder without one is not_a_repo.
RepoPtr openRepo(const OperationContext& context);
RepoPtr openRepoAt(const std::string& path);
// Whether the library's answer to an open is its refusal of another account's repository.
bool refusedForOwner(int result);
// A repository of another account: git's refusal, naming the owner and safe.directory.
[[noreturn]] void refuseOtherOwner(const std::string& path);

// The repository's index; fails with the engine's error when it cannot be read.
IndexPtr repoIndex(git_repository* repo);

std::string oidText(const git_oid& oid);
git_oid parseOid(const std::string& text);
std::string stateName(git_repository* repo);
// {"branch", "detached", "unborn", "oid"} of HEAD.
Json headJson(git_repository* repo);
// The current branch's short name, empty when HEAD is detached.
std::string currentBranch(git_repository* repo);
// The commit a revision names; ref_missing when there is none.
CommitPtr resolveCommit(git_repository* repo, const std::string& revision);
// The tree a revision names: a commit's, or a tree itself (the empty tree a first commit is
// compared with); ref_missing when there is none.
TreePtr resolveTree(git_repository* repo, const std::string& revision);
// The author for new commits: the configured identity first, then the repository's
// configuration; identity_missing when neither gives a name and e-mail.
SignaturePtr authorSignature(git_repository* repo, const EngineConfig& config);
// Commits a tree on HEAD with the given parents.
git_oid commitTree(git_repository* repo, const git_oid& treeId, const std::string& message, git_signature* author,
                   const std::vector<const git_commit*>& parents);
// Writes the index as a tree and commits it on HEAD with the given parents.
git_oid commitIndex(git_repository* repo, git_index* index, const std::string& message, git_signature* author,
                    const std::vector<const git_commit*>& parents);
// Paths that differ between the trees of two commits (either may be null).
Json changedPaths(git_repository* repo, const git_commit* from, const git_commit* to);
// The upstream of a local branch as its short name ("origin/main"), empty when none.
std::string upstreamName(git_repository* repo, const std::string& branch);
// Sets a local branch to a commit and checks it out when it is HEAD.
void fastForward(git_repository* repo, const std::string& branch, const git_oid& target,
                 const std::string& log);

}  // namespace tovik_git
