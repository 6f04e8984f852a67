#pragma once

#include <string>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

enum class FastForward { allowed, required, refused };

// Merges a revision into HEAD; a merge outcome object. Conflicts leave the merge in progress.
Json mergeInto(git_repository* repo, const OperationContext& context, const std::string& revision,
               FastForward ff);
// Replays HEAD's own commits onto a revision; conflicts leave the rebase in progress.
Json rebaseOnto(git_repository* repo, const OperationContext& context, const std::string& revision);

// Finish a stopped merge or rebase once its conflicts are resolved.
Json continueMerge(git_repository* repo, const OperationContext& context);
Json continueRebase(git_repository* repo, const OperationContext& context);

}  // namespace tovik_git
