#pragma once

// Status through the git command, for the repositories git_command_needs.h names: `git status
// --porcelain=v2`, read into the studio's rows.

#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// One entry of `git status --porcelain=v2 -z`.
struct PorcelainEntry {
  char kind = '1';  // '1' changed, '2' renamed or copied, 'u' unmerged, '?' untracked, '!' ignored
  char index = '.';
  char worktree = '.';
  std::string path;
  std::optional<std::string> origPath;
  // Of an unmerged entry: the ids of the common ancestor, ours and theirs, empty when absent.
  std::string ancestor, ours, theirs;
};

std::vector<PorcelainEntry> gitCommandStatus(const OperationContext& context, git_repository* repo,
                                             bool includeIgnored);

// The status's "entries" and "conflicts" as the studio reads them.
Json statusEntriesOf(const std::vector<PorcelainEntry>& entries);
Json conflictEntriesOf(const std::vector<PorcelainEntry>& entries);

}  // namespace tovik_git
