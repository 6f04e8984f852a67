/*
 * Runs merge, rebase, pull, continue and abort through git and turns each outcome into a result
 * object or an error. Merge and rebase share one path: check the state, resolve the other tip, run
 * git, then compare HEAD before and after to name the result. Pull follows the same pattern but
 * also needs the remote's environment and must separate transfer failures from merge refusals.
 * Unmerged index entries after a failed merge, rebase or pull count as a normal result, while
 * other refusals are told apart by git's words.
 */
#include "tools/tovik_git/git_command_integration.h"

#include <optional>
#include <vector>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_env.h"
#include "tools/tovik_git/git_command_remote.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// The unmerged entries of the index as git reads it, one conflict a path.
Json indexConflicts(const OperationContext& context, git_repository* repo) {
  // Needs -z: names come raw and NUL-ended, so tabs or newlines in them are not quoted.
  const GitCommandRun run =
      runGitCommand(context, {workingTreeOf(repo), {"ls-files", "--unmerged", "-z"}, "", {}});
  if (!run.ok()) throw EngineError("internal", "git ls-files failed: " + gitSaid(run), {{"said", gitSaid(run)}});
  Json conflicts = Json::array();
  // Indexed by stage number. During a rebase git's "ours" is the side being rebased onto and
  // "theirs" the commit being replayed.
  const char* sides[] = {"", "ancestor", "ours", "theirs"};
  for (const std::string& record : gitRecords(run.out, '\0')) {
    const std::size_t tab = record.find('\t');
    // A record is mode, object id, stage, tab, path. With a six-digit mode and a 40-digit id the
    // tab is at 49, the stage digit at 48 and the id starts at 7, which is tab - 42. The lower
    // bound keeps that subtraction from going below zero.
    if (tab == std::string::npos || tab < 44) continue;
    const std::string path = record.substr(tab + 1);
    const int stage = record[tab - 1] - '0';
    if (stage < 1 || stage > 3) continue;
    // Git lists the stages of one path next to each other, so comparing with the last entry is
    // enough to group them. A side with no stage stays null, as "theirs" does when they deleted
    // the file.
    if (conflicts.empty() || conflicts.back()["path"] != path)
      conflicts.push_back(Json{{"path", path}, {"ancestor", nullptr}, {"ours", nullptr}, {"theirs", nullptr}});
    conflicts.back()[sides[stage]] = record.substr(tab - 42, 40);
  }
  return conflicts;
}

Json integrationOutcome(const OperationContext& context, git_repository* repo, const std::string& result,
                        const std::optional<std::string>& before) {
  Json out = Json::object();
  out["result"] = result;
  const std::optional<std::string> after = tipOf(repo, "HEAD");
  CommitPtr from = commitOrNull(repo, before);
  CommitPtr to = commitOrNull(repo, after);
  // A merge stopped on conflicts has not moved HEAD, so it reports no changed paths.
  out["changedPaths"] = before == after ? Json::array() : changedPaths(repo, from.get(), to.get());
  out["oid"] = after ? Json(*after) : Json(nullptr);
  out["state"] = stateName(repo);
  out["conflicts"] = result == "conflict" ? indexConflicts(context, repo) : Json::array();
  return out;
}

bool stoppedOnConflicts(const OperationContext& context, git_repository* repo) {
  return !indexConflicts(context, repo).empty();
}

// What a refused merge or rebase means: conflicts are an outcome; changes in the way, a merge
// that cannot fast-forward and a hook or signature that stopped the commit are errors.
Json afterRefusal(const OperationContext& context, git_repository* repo, const GitCommandRun& run,
                  const std::string& verb, const std::optional<std::string>& before) {
  // The index is asked before the text: conflict output may also contain words matched below.
  if (stoppedOnConflicts(context, repo)) return integrationOutcome(context, repo, "conflict", before);
  const std::string said = gitSaid(run);
  if (said.find("would be overwritten") != std::string::npos || said.find("unstaged changes") != std::string::npos ||
      said.find("uncommitted changes") != std::string::npos || said.find("commit your changes") != std::string::npos)
    throw EngineError("dirty_worktree", "uncommitted changes are in the way of the " + verb + ": " + said,
                      {{"paths", overwrittenPaths(run.err)}, {"said", said}});
  if (said.find("Not possible to fast-forward") != std::string::npos)
    throw EngineError("non_fast_forward", "the " + verb + " cannot be a fast-forward: " + said, {{"said", said}});
  // These words are broad, so the narrower cases must be tested first.
  if (said.find("Not committing merge") != std::string::npos || said.find("hook") != std::string::npos ||
      said.find("sign") != std::string::npos)
    throw EngineError("internal", "git " + verb + " stopped: " + said, {{"reason", "commitStopped"}, {"said", said}});
  throw EngineError("internal", "git " + verb + " failed: " + said, {{"said", said}});
}

void requireNoOperation(git_repository* repo) {
  if (git_repository_state(repo) != GIT_REPOSITORY_STATE_NONE)
    throw EngineError("in_progress", "a " + stateName(repo) + " is in progress; continue or abort it");
}

std::string branchOrRefuse(git_repository* repo) {
  // An unborn branch is refused before the name is read, so it is reported as unborn and not as
  // detached.
  if (git_repository_head_unborn(repo) == 1) throw EngineError("unborn", "the branch has no commit yet");
  const std::string branch = currentBranch(repo);
  if (branch.empty()) throw EngineError("detached_head", "HEAD is detached");
  return branch;
}

// The commit a revision names, as git would resolve it, or ref_missing.
std::string revisionTip(git_repository* repo, const std::string& revision) {
  CommitPtr commit = resolveCommit(repo, revision);
  return oidText(*git_commit_id(commit.get()));
}

Json runIntegration(const OperationContext& context, git_repository* repo, std::vector<std::string> arguments,
                    const std::string& verb, const std::string& theirs, const std::string& joined) {
  const std::optional<std::string> before = tipOf(repo, "HEAD");
  const GitCommandRun run =
      runGitCommand(context, {workingTreeOf(repo), std::move(arguments), "", unattendedEnvironment(repo, context)});
  if (!run.ok()) return afterRefusal(context, repo, run, verb, before);
  const std::optional<std::string> after = tipOf(repo, "HEAD");
  // Order matters, as HEAD may already have been at theirs. Example: if HEAD goes from A to B and
  // theirs is B, it is a fast-forward; a new commit M equals neither and gives joined, "merged" or
  // "rebased".
  const std::string result = after == before ? "up_to_date" : after == theirs ? "fast_forward" : joined;
  return integrationOutcome(context, repo, result, before);
}

void trackRemoteBranch(git_repository* repo, const std::string& remote, const std::string& branch) {
  git_config* raw = nullptr;
  check(git_repository_config(&raw, repo), "cannot read the configuration");
  ConfigPtr config(raw);
  check(git_config_set_string(config.get(), ("branch." + branch + ".remote").c_str(), remote.c_str()),
        "cannot set the upstream");
  check(git_config_set_string(config.get(), ("branch." + branch + ".merge").c_str(), ("refs/heads/" + branch).c_str()),
        "cannot set the upstream");
}

const char* pullMode(const std::string& strategy) {
  if (strategy == "rebase") return "--rebase";
  // Said outright, since pull.rebase in the configuration could otherwise turn the merge into a
  // rebase.
  if (strategy == "merge") return "--no-rebase";
  if (strategy == "ff_only") return "--ff-only";
  throw EngineError("invalid_request", "unknown pull strategy " + strategy);
}

}  // namespace

std::optional<std::string> tipOf(git_repository* repo, const std::string& ref) {
  git_oid oid;
  // HEAD on an unborn branch also ends here. The error is cleared so that a later failure does not
  // report this expected miss.
  if (git_reference_name_to_id(&oid, repo, ref.c_str()) < 0) {
    git_error_clear();
    return std::nullopt;
  }
  return oidText(oid);
}

CommitPtr commitOrNull(git_repository* repo, const std::optional<std::string>& oid) {
  if (!oid) return nullptr;
  git_commit* raw = nullptr;
  const git_oid id = parseOid(*oid);
  if (git_commit_lookup(&raw, repo, &id) < 0) {
    git_error_clear();
    return nullptr;
  }
  return CommitPtr(raw);
}

// Git indents each blocking file with a tab: a line of tab and src/a.txt gives src/a.txt, and
// lines without a leading tab are skipped. Callers pass raw standard error, as gitSaid drops all
// but the last lines.
Json overwrittenPaths(const std::string& said) {
  Json paths = Json::array();
  std::size_t at = 0;
  while (at < said.size()) {
    std::size_t end = said.find('\n', at);
    if (end == std::string::npos) end = said.size();
    if (said[at] == '\t') paths.push_back(said.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return paths;
}

Json gitCommandMerge(const OperationContext& context, git_repository* repo, const std::string& revision,
                     FastForward ff) {
  requireNoOperation(repo);
  branchOrRefuse(repo);
  // Resolved before the run, so that an unknown revision fails early and there is a tip to compare
  // HEAD with.
  const std::string theirs = revisionTip(repo, revision);
  // The flag is given even for the default, because merge.ff in the configuration could change it.
  const char* mode = ff == FastForward::required ? "--ff-only" : ff == FastForward::refused ? "--no-ff" : "--ff";
  return runIntegration(context, repo, {"merge", "--no-edit", mode, "--", gitArgument(revision, "revision")}, "merge",
                        theirs, "merged");
}

Json gitCommandRebase(const OperationContext& context, git_repository* repo, const std::string& onto) {
  requireNoOperation(repo);
  branchOrRefuse(repo);
  const std::string theirs = revisionTip(repo, onto);
  return runIntegration(context, repo, {"rebase", "--", gitArgument(onto, "revision")}, "rebase", theirs, "rebased");
}

Json gitCommandPull(const OperationContext& context, git_repository* repo, const std::string& remote,
                    const std::string& strategy) {
  const char* mode = pullMode(strategy);
  // Pull accepts an unborn branch, unlike merge and rebase, so branchOrRefuse is not used here.
  const std::string branch = currentBranch(repo);
  if (branch.empty()) throw EngineError("detached_head", "HEAD is detached");
  requireNoOperation(repo);
  // The upstream's branch on the remote, else the branch of the same name, as the engine's own pull.
  const std::string upstream = upstreamName(repo, branch);
  const std::string prefix = remote + "/";
  // For remote origin, upstream origin/topic/x gives topic/x; an upstream on another remote does
  // not match the prefix and the local name is used.
  const std::string theirBranch = upstream.rfind(prefix, 0) == 0 ? upstream.substr(prefix.size()) : branch;
  const bool unborn = git_repository_head_unborn(repo) == 1;
  const std::optional<std::string> before = tipOf(repo, "HEAD");
  GitEnvironment environment = unattendedEnvironment(repo, context);
  const GitEnvironment remoteSide = remoteEnvironment(context);
  environment.insert(environment.end(), remoteSide.begin(), remoteSide.end());
  // The full refs/heads/ name keeps a tag of the same name from being fetched instead.
  const GitCommandRun run = runGitCommand(
      context, {workingTreeOf(repo),
                {"pull", "--quiet", "--no-edit", mode, "--", gitArgument(remote, "remote"), "refs/heads/" + theirBranch},
                "", environment});
  if (!run.ok()) {
    const std::string said = gitSaid(run);
    if (said.find("find remote ref") != std::string::npos)
      throw EngineError("no_upstream", branch + " has no upstream on " + remote, {{"said", said}});
    if (stoppedOnConflicts(context, repo)) return integrationOutcome(context, repo, "conflict", before);
    // Some merge refusals also begin with "fatal: ", such as "Not possible to fast-forward". The
    // excluded words send those to afterRefusal, and other fatal messages count as transfer
    // failures.
    if (said.find("fatal: ") != std::string::npos && said.find("overwritten") == std::string::npos &&
        said.find("fast-forward") == std::string::npos && said.find("unstaged") == std::string::npos)
      throwTransferFailure(run, "cannot pull from " + remote);
    return afterRefusal(context, repo, run, "pull", before);
  }
  if (unborn) trackRemoteBranch(repo, remote, branch);
  const std::optional<std::string> after = tipOf(repo, "HEAD");
  // Read after the run, since the pull's fetch is what moves this ref. On an unborn branch before
  // is empty, so the result is not up_to_date once a commit has arrived.
  const std::optional<std::string> theirs = tipOf(repo, "refs/remotes/" + remote + "/" + theirBranch);
  const std::string result = after == before ? "up_to_date"
                             : after == theirs ? "fast_forward"
                             : strategy == "rebase" ? "rebased"
                                                    : "merged";
  return integrationOutcome(context, repo, result, before);
}

Json gitCommandContinue(const OperationContext& context, git_repository* repo) {
  const std::string state = stateName(repo);
  if (state != "merge" && state != "rebase" && state != "cherry_pick" && state != "revert")
    throw EngineError("not_in_progress", "no merge or rebase is in progress");
  if (stoppedOnConflicts(context, repo)) throw EngineError("conflict", "resolve the conflicts before continuing");
  const std::string verb = state == "cherry_pick" ? "cherry-pick" : state;
  // In a rebase this is the tip reached so far, not the branch's old tip, so changedPaths covers
  // just the steps made from here.
  const std::optional<std::string> before = tipOf(repo, "HEAD");
  const GitCommandRun run =
      runGitCommand(context, {workingTreeOf(repo), {verb, "--continue"}, "", unattendedEnvironment(repo, context)});
  // Continuing a rebase replays the remaining commits, and a later one may stop on new conflicts;
  // afterRefusal then answers with a conflict again.
  if (!run.ok()) return afterRefusal(context, repo, run, verb, before);
  return integrationOutcome(context, repo, state == "rebase" ? "rebased" : "merged", before);
}

Json gitCommandAbort(const OperationContext& context, git_repository* repo) {
  const std::string state = stateName(repo);
  if (state != "merge" && state != "rebase" && state != "cherry_pick" && state != "revert")
    throw EngineError("not_in_progress", "no merge or rebase is in progress");
  const std::string verb = state == "cherry_pick" ? "cherry-pick" : state;
  const GitCommandRun run =
      runGitCommand(context, {workingTreeOf(repo), {verb, "--abort"}, "", unattendedEnvironment(repo, context)});
  if (!run.ok()) throw EngineError("internal", "git " + verb + " --abort failed: " + gitSaid(run), {{"said", gitSaid(run)}});
  // Built by hand, without the oid and conflicts that integrationOutcome adds.
  Json out = Json::object();
  out["result"] = "aborted";
  out["changedPaths"] = Json::array();
  out["state"] = stateName(repo);
  return out;
}

}  // namespace tovik_git
