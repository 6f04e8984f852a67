#pragma once

// The tree an index holds, as the index file's own cached trees name it. git keeps them when it
// commits or checks out and drops those above any path it stages, so when the top one is kept and
// names HEAD's tree, HEAD and the index hold the same files, and the status needs no comparison of
// the two.

#include <optional>

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

// The index's tree when its file's cached top tree is valid, the file is the one `index` was read
// from, and nothing in it is in conflict or only meant to be added; none otherwise.
std::optional<git_oid> cachedIndexTree(git_index* index);

// Whether HEAD names a commit whose tree is `tree`.
bool headHasTree(git_repository* repo, const git_oid& tree);

}  // namespace tovik_git
