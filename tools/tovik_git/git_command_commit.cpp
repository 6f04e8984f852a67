/*
 * Stages and commits through git, then reads the new commit back with libgit2. The status listing
 * comes first, since it both reveals conflicts and supplies what to stage when the caller chose no
 * paths. After staging, a diff of the index against HEAD shows whether there is anything to
 * commit, and git commit runs last. A failure partway leaves what was already staged in the index.
 */
#include "tools/tovik_git/git_command_commit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_env.h"
#include "tools/tovik_git/git_command_status.h"
#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// What the studio lists shows; untracked repositories inside it ("vendor/lib/") are not staged.
bool isNestedRepository(const PorcelainEntry& entry) {
  return entry.kind == '?' && !entry.path.empty() && entry.path.back() == '/';
}

// The reason, when given, lets the caller tell apart failures that share a wire code.
void runOrFail(const OperationContext& context, const GitCommandCall& call, const std::string& code,
               const std::string& what, const char* reason = nullptr) {
  const GitCommandRun run = runGitCommand(context, call);
  if (run.ok()) return;
  Json detail = {{"said", gitSaid(run)}};
  if (reason != nullptr) detail["reason"] = reason;
  throw EngineError(code, what + ": " + gitSaid(run), detail);
}

}  // namespace

Json gitCommandCommit(const OperationContext& context, git_repository* repo, const std::string& message,
                      const Json& paths, bool allowEmpty) {
  const GitEnvironment identity = identityEnvironment(repo, context);
  const std::string root = workingTreeOf(repo);
  const std::vector<PorcelainEntry> listed = gitCommandStatus(context, repo, false);
  if (std::any_of(listed.begin(), listed.end(), [](const PorcelainEntry& e) { return e.kind == 'u'; }))
    throw EngineError("conflict", "resolve the conflicts before committing");
  CommitPtr parent;
  // Stays null on an unborn branch, where the commit has no parent to compare with.
  if (git_repository_head_unborn(repo) != 1) parent = resolveCommit(repo, "HEAD");

  // Pathspecs are taken literally: a name with "*" or ":" in it is that file.
  const bool chosen = !paths.is_null();
  std::vector<std::string> chosenPaths;
  std::vector<std::string> leftOut;
  if (chosen) {
    if (!paths.is_array()) throw EngineError("invalid_request", "\"paths\" must be a list or null");
    for (const Json& path : paths) {
      if (!path.is_string()) throw EngineError("invalid_request", "\"paths\" holds paths");
      chosenPaths.push_back(unquotedPath(path.get<std::string>()));
    }
    std::vector<std::string> add = {"--literal-pathspecs", "add", "-A", "--"};
    add.insert(add.end(), chosenPaths.begin(), chosenPaths.end());
    runOrFail(context, {root, add, "", {}}, "invalid_request", "git add refused the paths");
  } else {
    std::string staged;
    for (const PorcelainEntry& entry : listed) {
      // Git add would record a nested repository as a link to its commit, not its files, so it is
      // skipped and reported in leftOut.
      if (isNestedRepository(entry)) {
        leftOut.push_back(entry.path);
        continue;
      }
      // NUL ends each name, so spaces and newlines need no quoting. A rename from a to b sends b
      // and then a; without the old name its removal could stay unstaged.
      staged += entry.path + '\0';
      if (entry.origPath) staged += *entry.origPath + '\0';
    }
    if (!staged.empty())
      runOrFail(context,
                {root, {"--literal-pathspecs", "add", "-A", "--pathspec-from-file=-", "--pathspec-file-nul"}, staged, {}},
                "internal", "git add failed");
  }

  std::vector<std::string> compare = {"--literal-pathspecs", "diff", "--cached", "--quiet", "--"};
  if (chosen) compare.insert(compare.end(), chosenPaths.begin(), chosenPaths.end());
  const GitCommandRun differs = runGitCommand(context, {root, compare, "", {}});
  // With --quiet the exit code is the answer: 0 for no difference, 1 for some, anything else a
  // failure of git itself.
  if (differs.exitCode == 0 && !allowEmpty) throw EngineError("nothing_to_commit", "there is nothing to commit");
  if (differs.exitCode != 0 && differs.exitCode != 1)
    throw EngineError("internal", "git diff failed: " + gitSaid(differs));

  // The message goes in on standard input, so its length and leading dashes do not matter.
  std::vector<std::string> commit = {"--literal-pathspecs", "commit", "--file=-"};
  if (allowEmpty) commit.push_back("--allow-empty");
  if (chosen) {
    // With --only git records these paths and leaves what else was staged in the index for a later
    // commit.
    commit.insert(commit.end(), {"--only", "--"});
    commit.insert(commit.end(), chosenPaths.begin(), chosenPaths.end());
  }
  // A hook that refuses, or a signature that cannot be made, stops the commit; what they said is
  // the person's to read.
  runOrFail(context, {root, commit, message, identity}, "internal", "git commit stopped", "commitStopped");

  // Git moved HEAD in another process, so the new commit is looked up again by name.
  git_oid oid;
  check(git_reference_name_to_id(&oid, repo, "HEAD"), "cannot read the new commit");
  git_commit* rawCommit = nullptr;
  check(git_commit_lookup(&rawCommit, repo, &oid), "cannot read the new commit");
  CommitPtr created(rawCommit);
  Json result = Json::object();
  result["oid"] = oidText(oid);
  result["filesChanged"] = changedPaths(repo, parent.get(), created.get()).size();
  Json left = Json::array();
  for (const std::string& folder : leftOut) left.push_back(quotedPath(folder));
  result["leftOut"] = std::move(left);
  return result;
}

}  // namespace tovik_git
