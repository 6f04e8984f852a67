#pragma once

// The environment a git command runs in for the studio: the author of the commits it makes, no
// editor and no prompt, and for a remote the studio's ssh settings and the request's credential.

#include <string>
#include <utility>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

using GitEnvironment = std::vector<std::pair<std::string, std::string>>;

// The author and committer of what git commits, as the studio's own commit would name them.
GitEnvironment identityEnvironment(git_repository* repo, const OperationContext& context);
// Git asks no one: merge messages are taken as they are, and a rebase's steps as planned.
GitEnvironment unattendedEnvironment(git_repository* repo, const OperationContext& context);
// The ssh program, key and known hosts the studio configured, and the request's https credential,
// answered by this engine as git's askpass; the token is never on a command line.
GitEnvironment remoteEnvironment(const OperationContext& context);

// Started by git as its askpass with the engine's variables set: prints the answer to the prompt.
// Gives the exit code.
int answerAskpass(const char* prompt);
// Whether this process was started as git's askpass.
bool startedAsAskpass();

}  // namespace tovik_git
