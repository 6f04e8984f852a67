#pragma once

// The git command the person has installed, for what libgit2 cannot do as git does (clean
// filters, hooks, signing, newer index formats, some settings). It runs with an argument list,
// never through a shell, in the repository's working tree and with its own configuration.

#include <string>
#include <utility>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

struct GitCommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  bool ok() const { return exitCode == 0; }
};

struct GitCommandCall {
  std::string workdir;
  std::vector<std::string> arguments;  // after "git"
  std::string input;                   // written to its standard input
  std::vector<std::pair<std::string, std::string>> environment;  // added to the engine's
};

// The top of a repository's working tree, where git is run, without its closing slash.
std::string workingTreeOf(git_repository* repo);

// Whether a git command can be started from the engine's PATH.
bool gitCommandInstalled();

// Runs git and waits for it; a cancel of the request ends it. Throws when git cannot be started.
GitCommandRun runGitCommand(const OperationContext& context, const GitCommandCall& call);

// The last lines of what git and its hooks said, for people.
std::string gitSaid(const GitCommandRun& run);

// The records of git's output, each ended by `separator` (a NUL for its -z forms); the last may
// lack it.
std::vector<std::string> gitRecords(const std::string& text, char separator);

}  // namespace tovik_git
