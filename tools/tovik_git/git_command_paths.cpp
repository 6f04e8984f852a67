/*
 * Stages, removes or restores chosen paths by running git commands in the repository's working
 * tree. Marking a path resolved checks the path, changes the index by one of three routes, then
 * counts the paths still unmerged, so the number returned reflects the index after the change.
 * Restoring checks the whole list of paths before git runs once for all of them. A git command
 * that fails becomes an "io" error that carries what git said.
 */
#include "tools/tovik_git/git_command_paths.h"

#include <set>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_env.h"
#include "tools/tovik_git/git_command_remote.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

GitCommandRun gitOrFail(const OperationContext& context, git_repository* repo, std::vector<std::string> arguments,
                        const std::string& input, const std::string& what) {
  // The option belongs to git itself, so it has to stand before the subcommand. With it a file
  // named "a*.txt" matches just that name and not every file the pattern would cover.
  std::vector<std::string> literal = {"--literal-pathspecs"};
  literal.insert(literal.end(), arguments.begin(), arguments.end());
  GitCommandRun run = runGitCommand(context, {workingTreeOf(repo), literal, input, {}});
  if (!run.ok()) throw EngineError("io", what + ": " + gitSaid(run), {{"said", gitSaid(run)}});
  return run;
}

// The mode the conflict's sides give the file, ours first.
std::string conflictMode(const OperationContext& context, git_repository* repo, const std::string& path) {
  const GitCommandRun run = gitOrFail(context, repo, {"ls-files", "--stage", "-z", "--", path}, "", "cannot read the index");
  std::string mode = "100644";
  for (const std::string& record : gitRecords(run.out, '\0')) {
    // A record reads "100755 <id> 2<TAB>path": the character before the tab is the stage, the
    // first six are the mode.
    const std::size_t tab = record.find('\t');
    if (tab != std::string::npos && tab > 0 && record.substr(tab + 1) == path) {
      const char stage = record[tab - 1];
      if (stage == '2' || (stage == '3' && mode == "100644")) mode = record.substr(0, 6);
    }
  }
  return mode;
}

std::size_t conflictsLeft(const OperationContext& context, git_repository* repo) {
  const GitCommandRun run = gitOrFail(context, repo, {"ls-files", "--unmerged", "-z"}, "", "cannot read the index");
  // A conflicted path has up to three records, one for each stage, so the set counts it once.
  std::set<std::string> paths;
  for (const std::string& record : gitRecords(run.out, '\0')) {
    const std::size_t tab = record.find('\t');
    if (tab != std::string::npos) paths.insert(record.substr(tab + 1));
  }
  return paths.size();
}

void checkPath(const std::string& path) {
  if (path.empty() || path.front() == '/') throw EngineError("invalid_request", "bad path " + path);
  // Looks at one component at a time: in "a/../b" the second one spans 2 to 4 and is refused,
  // while a name such as "..a" passes.
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (path.compare(at, end - at, "..") == 0 && end - at == 2) throw EngineError("invalid_request", "bad path " + path);
    at = end + 1;
  }
}

}  // namespace

std::size_t gitCommandMarkResolved(const OperationContext& context, git_repository* repo, const std::string& path,
                                   const std::optional<std::string>& content, bool remove) {
  checkPath(path);
  if (remove) {
    gitOrFail(context, repo, {"rm", "--quiet", "--force", "--ignore-unmatch", "--", path}, "", "cannot remove " + path);
  } else if (content) {
    git_oid blob;
    check(git_blob_create_from_buffer(&blob, repo, content->data(), content->size()), "cannot store " + path);
    // The line gives no stage, so git files the entry at stage 0, which replaces the conflict's
    // stages. The checkout below needs that: git refuses to check out a path that is still
    // unmerged.
    const std::string entry = conflictMode(context, repo, path) + " " + oidText(blob) + "\t" + path + "\n";
    gitOrFail(context, repo, {"update-index", "--index-info"}, entry, "cannot stage " + path);
    gitOrFail(context, repo, {"checkout", "--", path}, "", "cannot write " + path);
  } else {
    gitOrFail(context, repo, {"add", "--", path}, "", "cannot stage " + path);
  }
  return conflictsLeft(context, repo);
}

void gitCommandRestore(const OperationContext& context, git_repository* repo, const std::string& revision,
                       const std::vector<std::string>& paths) {
  for (const std::string& path : paths) checkPath(path);
  // The revision stands before "--", where a leading dash would make it an option, so gitArgument
  // refuses one.
  std::vector<std::string> arguments = {"checkout", gitArgument(revision, "revision"), "--"};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  gitOrFail(context, repo, std::move(arguments), "", "cannot put back the files");
}

}  // namespace tovik_git
