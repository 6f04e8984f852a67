#pragma once

// The branch a clone of an empty remote is on. libgit2 hears no branch from a remote without
// refs and would leave HEAD on its own default; git names the remote's HEAD. A remote on this
// machine is asked directly; otherwise the branch asked for, then the project's default branch.

#include <optional>
#include <string>

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

void setEmptyCloneHead(git_repository* repo, const std::string& url, const std::optional<std::string>& branch,
                       const std::optional<std::string>& defaultBranch);

}  // namespace tovik_git
