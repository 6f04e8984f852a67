#pragma once

// A project's first status costs about what a later one does: when the studio opens the
// repository, its index and ignore rules are read into the repository kept for the status that
// follows; and a status that found too few kept to share its work out has the others opened and
// read once its answer is out, for the next one.

#include <cstddef>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// Reads the repository's index and the ignore rules of its top folder; what cannot be read is
// left for the status to report.
void readAheadForStatus(git_repository* repo);

// Opens, reads ahead and keeps repositories of the request's path until `wanted` of them are
// idle, each on a thread of its own; returns once all are kept.
void warmRepositories(const OperationContext& context, std::size_t wanted);

}  // namespace tovik_git
