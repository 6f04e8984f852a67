#pragma once

// Switching and creating branches through the git command, for repositories whose filters, hooks
// or index only git handles: the files are the ones git checks out.

#include <string>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// Switches to a local branch, or makes one tracking origin's of that name. dirty is "carry" or
// "discard". The checkout result {"name", "oid", "head", "changedPaths"}.
Json gitCommandCheckout(const OperationContext& context, git_repository* repo, const std::string& name,
                        const std::string& dirty, bool createFromRemote);
// Makes a branch at target and switches to it, carrying uncommitted changes.
Json gitCommandBranchCreate(const OperationContext& context, git_repository* repo, const std::string& name,
                            const std::string& target);

}  // namespace tovik_git
