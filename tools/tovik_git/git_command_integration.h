#pragma once

// Merge, rebase, pull, continue and abort through the git command, for repositories whose
// filters, hooks, signing or index only git handles: the working tree then holds what git writes,
// and the commits are made, signed and hooked as git makes them.

#include <optional>
#include <string>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/integration.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// The commit a reference points at, none when it points nowhere.
std::optional<std::string> tipOf(git_repository* repo, const std::string& ref);
CommitPtr commitOrNull(git_repository* repo, const std::optional<std::string>& oid);
// The paths git names, one a line after a tab, under "would be overwritten".
Json overwrittenPaths(const std::string& said);

// Each gives a merge outcome {"result", "changedPaths", "oid", "state", "conflicts"}.
Json gitCommandMerge(const OperationContext& context, git_repository* repo, const std::string& revision,
                     FastForward ff);
Json gitCommandRebase(const OperationContext& context, git_repository* repo, const std::string& onto);
// Fetches the remote, then merges or rebases the branch's upstream ("rebase", "merge", "ff_only").
Json gitCommandPull(const OperationContext& context, git_repository* repo, const std::string& remote,
                    const std::string& strategy);
Json gitCommandContinue(const OperationContext& context, git_repository* repo);
Json gitCommandAbort(const OperationContext& context, git_repository* repo);

}  // namespace tovik_git
