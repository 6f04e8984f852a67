#pragma once

// Writing chosen paths of the working tree through the git command: a conflict resolved with a
// side's content, and files put back as HEAD has them. Git writes them, so the filters, the
// encoding, the line ends, the links and the modes are its own.

#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// Resolves a conflicted path: with content (its stored form) staged and checked out, removed, or
// as the file now is. Gives the number of conflicted paths left.
std::size_t gitCommandMarkResolved(const OperationContext& context, git_repository* repo, const std::string& path,
                                   const std::optional<std::string>& content, bool remove);
// Puts paths back in the index and the working tree as the revision has them.
void gitCommandRestore(const OperationContext& context, git_repository* repo, const std::string& revision,
                       const std::vector<std::string>& paths);

}  // namespace tovik_git
