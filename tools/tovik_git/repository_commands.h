#pragma once

// The commands a repository asks git to run on its own say: those its config file (and every file
// that includes) names, and its hooks. A project that came from elsewhere runs none of them until
// the person trusts it; the studio names the trusted folders through "configure".

#include <string>
#include <vector>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

struct RepositoryCommand {
  // The setting that names it ("filter.lfs.clean", "core.fsmonitor", "hook pre-commit").
  std::string setting;
  // Its text as git would run it, or the hook's path.
  std::string command;
};

std::vector<RepositoryCommand> repositoryCommands(git_repository* repo);
// Of the repository git would find from `folder`; none when there is none.
std::vector<RepositoryCommand> repositoryCommandsFrom(const std::string& folder);

// Whether `folder` is one of the trusted folders or lies inside one.
bool folderTrusted(const EngineConfig& config, const std::string& folder);

Json commandsJson(const std::vector<RepositoryCommand>& commands);

// The refusal of an operation that would run them, naming them.
[[noreturn]] void refuseUntrusted(const std::vector<RepositoryCommand>& commands);

// Settings given to every git of a project not trusted, so that nothing it names slips in between
// the look at its configuration and git's own read of it.
std::vector<std::string> untrustedOverrides();

}  // namespace tovik_git
