#pragma once

// A shallow clone's history: its boundary commits ("shallow" in the git folder) have parents the
// repository does not hold, which libgit2's walk reads as a failure. The history stops at them,
// as the command line's log does.

#include <string>
#include <vector>

#include <git2.h>

#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// The boundary commits as the git folder lists them, empty for a complete repository.
std::string shallowBoundary(git_repository* repo);

// Children before their parents, newest first where that leaves a choice, down to the boundary.
std::vector<git_oid> walkShallowHistory(git_repository* repo, const std::vector<git_oid>& tips,
                                        const std::string& boundary, const OperationContext& context);

}  // namespace tovik_git
