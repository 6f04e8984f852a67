/*
 * Switches and creates branches by running git and then reading the outcome through libgit2. Both
 * entry points check the name and the refs first, choose git's arguments and hand them to one
 * shared helper, which notes HEAD before and after the run. The difference between the two tips
 * gives the changed paths, and a failed run is classified by git's own words.
 */
#include "tools/tovik_git/git_command_branches.h"

#include <optional>
#include <vector>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_env.h"
#include "tools/tovik_git/git_command_integration.h"
#include "tools/tovik_git/git_command_remote.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

Json switched(const OperationContext& context, git_repository* repo, const std::string& name,
              std::vector<std::string> arguments) {
  const std::optional<std::string> before = tipOf(repo, "HEAD");
  const GitCommandRun run =
      runGitCommand(context, {workingTreeOf(repo), std::move(arguments), "", unattendedEnvironment(repo, context)});
  if (!run.ok()) {
    const std::string said = gitSaid(run);
    // Git's exit code does not tell these refusals apart, so the text decides. The paths come from
    // run.err, since gitSaid keeps just the last lines.
    if (said.find("would be overwritten") != std::string::npos || said.find("would be removed") != std::string::npos)
      throw EngineError("dirty_worktree", "uncommitted changes are in the way",
                        {{"paths", overwrittenPaths(run.err)}, {"said", said}});
    if (said.find("is already checked out at") != std::string::npos ||
        said.find("is already used by worktree") != std::string::npos)
      throw EngineError("invalid_request", "the branch " + name + " is checked out in another worktree: " + said,
                        {{"reason", "branchInOtherWorktree"}});
    throw EngineError("internal", "git checkout failed: " + said, {{"said", said}});
  }
  const std::optional<std::string> after = tipOf(repo, "HEAD");
  CommitPtr from = commitOrNull(repo, before);
  CommitPtr to = commitOrNull(repo, after);
  Json result = Json::object();
  result["name"] = name;
  // Null on an unborn branch, as after symbolic-ref, where HEAD names a ref that does not exist
  // yet.
  result["oid"] = after ? Json(*after) : Json(nullptr);
  result["head"] = headJson(repo);
  result["changedPaths"] = changedPaths(repo, from.get(), to.get());
  return result;
}

void requireValidName(const std::string& name) {
  // An empty name already fails as "refs/heads/", so front() is not reached for it; a leading dash
  // would be read by git as an option.
  if (git_reference_is_valid_name(("refs/heads/" + name).c_str()) != 1 || name.front() == '-')
    throw EngineError("invalid_request", "\"" + name + "\" is not a valid branch name");
}

}  // namespace

Json gitCommandCheckout(const OperationContext& context, git_repository* repo, const std::string& name,
                        const std::string& dirty, bool createFromRemote) {
  requireValidName(name);
  if (git_repository_state(repo) != GIT_REPOSITORY_STATE_NONE)
    throw EngineError("in_progress", "finish or abort the " + stateName(repo) + " first");
  std::vector<std::string> arguments = {"checkout", "--quiet"};
  // Any other value leaves git's default: changes are carried along, or the switch is refused when
  // they would be overwritten.
  if (dirty == "discard") arguments.push_back("--force");
  if (tipOf(repo, "refs/heads/" + name)) {
    // The closing "--" makes the name a revision even when a file is called the same.
    arguments.insert(arguments.end(), {name, "--"});
  } else if (createFromRemote && tipOf(repo, "refs/remotes/origin/" + name)) {
    arguments.insert(arguments.end(), {"--track", "-b", name, "refs/remotes/origin/" + name, "--"});
  } else {
    throw EngineError("branch_missing", "there is no branch " + name);
  }
  return switched(context, repo, name, std::move(arguments));
}

Json gitCommandBranchCreate(const OperationContext& context, git_repository* repo, const std::string& name,
                            const std::string& target) {
  requireValidName(name);
  if (tipOf(repo, "refs/heads/" + name)) throw EngineError("branch_exists", "the branch " + name + " already exists");
  // An unborn repository: the branch is born with its first commit.
  if (git_repository_head_unborn(repo) == 1 && target == "HEAD")
    return switched(context, repo, name, {"symbolic-ref", "HEAD", "refs/heads/" + name});
  // The commit is not used; resolving it makes an unknown target fail before git is started.
  resolveCommit(repo, target);
  return switched(context, repo, name, {"checkout", "--quiet", "-b", name, gitArgument(target, "revision"), "--"});
}

}  // namespace tovik_git
