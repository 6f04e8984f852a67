#pragma once

// The paths of a working tree whose status libgit2 has to tell, found on several threads
// without it: each folder the index names is read once, and each tracked file's stat data is
// compared with its index entry the way libgit2 compares them. A file whose data all match, and
// that is older than the index (not racy), is unchanged; everything else (changed data, racy
// files, names the index does not hold, folders that are links or other repositories, conflicts,
// submodules) is left to libgit2, which then reads only those.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// Exact paths, each standing for everything below it, sorted; none when the top folder itself
// cannot be read, and so everything is to ask. `index` is the repository's, read afresh; its
// entries are copied before the scan starts. `meanwhile` runs on the calling thread while the
// other threads scan.
std::optional<std::vector<std::string>> pathsToAsk(const OperationContext& context,
                                                   const std::string& workdir, git_index* index,
                                                   unsigned int threads,
                                                   const std::function<void()>& meanwhile);

}  // namespace tovik_git
