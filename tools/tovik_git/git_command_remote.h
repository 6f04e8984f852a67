#pragma once

// Fetch, push and clone through the git command, for repositories whose hooks and filters only
// git runs (git-lfs downloads and uploads its files there).

#include <optional>
#include <string>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// A failed transfer as the engine's error, its code read from what git said.
[[noreturn]] void throwTransferFailure(const GitCommandRun& run, const std::string& what);

// The fetch result: {"updated", "receivedObjects", "defaultRemoteHead"}.
Json gitCommandFetch(const OperationContext& context, git_repository* repo, const std::string& remote, bool prune,
                     bool askDefaultHead);
// The push result: {"ref", "oid", "upstreamSet", "deleted"}.
Json gitCommandPush(const OperationContext& context, git_repository* repo, const std::string& remote,
                    const std::string& branch, bool remove, bool force, bool setUpstream);
// Clones url into root as git clones it; throws, leaving no folder, when git refuses.
void gitCommandClone(const OperationContext& context, const std::string& url, const std::string& root,
                     const std::optional<std::string>& branch);

// Names a remote, branch or revision the studio passes to git: never one git would read as an option.
const std::string& gitArgument(const std::string& value, const std::string& what);

}  // namespace tovik_git
