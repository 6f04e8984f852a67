#pragma once

// The files a commit of chosen paths records, read as `git commit -- paths` reads them: "./" and
// doubled slashes fall away, a folder stands for the changed files under it, a file for itself.
// A path that names nothing in the working tree, the index or HEAD is refused rather than taken
// for a removal. A repository inside the project that git does not track is left out, as
// `git add -A` leaves it.

#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

struct ChosenFiles {
  std::vector<std::string> files;
  // Folders holding a repository of their own ("vendor/lib/").
  std::vector<std::string> leftOut;
};

ChosenFiles chosenFiles(const OperationContext& context, git_repository* repo, const git_commit* head,
                        const Json& paths);

}  // namespace tovik_git
