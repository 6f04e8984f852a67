#pragma once

// A rebase the studio stopped, written as the command line's merge back end writes one, so that
// `git rebase --continue` in a terminal takes it up: the picks done and to do, the stopped
// commit's message and author.

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

void writeCliRebaseTodo(git_repository* repo, git_rebase* rebase);

}  // namespace tovik_git
