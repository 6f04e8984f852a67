#pragma once

// A commit through the git command, for the repositories git_command_needs.h names: what `git
// status` lists is staged (as `git add -A` would, the nested repositories left out), and `git
// commit` records it, running the hooks and signing as it always does.

#include <string>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// `paths` null commits everything listed; a list commits only those, as `git commit -- paths`.
Json gitCommandCommit(const OperationContext& context, git_repository* repo, const std::string& message,
                      const Json& paths, bool allowEmpty);

}  // namespace tovik_git
