#pragma once

// The paths of a working tree whose status libgit2 has to tell, found on several threads
// without it: each folder the index names is read once, and each tracked file's stat data is
// compared with its index entry the way libgit2 compares them. A file whose data all match, and
// that is older than the index (not racy), is unchanged; a file of its kind whose size changed is
// modified, and a file the index does not hold in a tracked folder is new or ignored, as libgit2
// tells them from the same facts; everything else (other changed data, racy files, new folders,
// folders that are links or other repositories, conflicts, submodules, and all of it where names
// fold case or modes and links are not kept) is left to libgit2, which then reads only those.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// What the scan found, each list sorted.
struct WorkdirFindings {
  // Exact paths for libgit2, each standing for everything below it.
  std::vector<std::string> ask;
  // Tracked files whose size changed: modified, as libgit2 would tell.
  std::vector<std::string> modified;
  // Files and links in tracked folders that the index does not hold: new, unless ignored.
  std::vector<std::string> untracked;
};

// None when the top folder itself cannot be read, and so everything is to ask. `index` is the
// repository's, read afresh; its entries are copied before the scan starts. `meanwhile` runs on
// the calling thread while the other threads scan.
std::optional<WorkdirFindings> pathsToAsk(const OperationContext& context, const std::string& workdir,
                                          git_index* index, unsigned int threads,
                                          const std::function<void()>& meanwhile);

}  // namespace tovik_git
