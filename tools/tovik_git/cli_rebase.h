#pragma once

// A rebase the git command line started. Its merge back end writes a to-do list libgit2 cannot
// read, and its apply back end a mailbox: the studio aborts either as `git rebase --abort` does
// (the branch back at the commit it started from, the working tree with it) and leaves going on
// to a terminal.

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

// Whether libgit2 can open the rebase under way.
bool libgit2ReadsRebase(git_repository* repo);

void abortCliRebase(git_repository* repo);

// The refusal of a Continue the studio cannot take up.
[[noreturn]] void refuseCliRebaseContinue();

}  // namespace tovik_git
