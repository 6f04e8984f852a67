/*
 * Aborts a rebase from the state files it left in the git directory, and tells whether libgit2 can
 * open that rebase itself. The abort reads the starting branch and commit, moves HEAD and the
 * working tree back, and deletes the state folder last. A failure in an earlier step therefore
 * leaves the folder in place, and the abort can be tried again.
 */
#include "tools/tovik_git/cli_rebase.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// Gives "" when the file is missing or empty.
std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::filesystem::path rebaseFolder(git_repository* repo) {
  const std::filesystem::path gitDir = git_repository_path(repo);
  // A folder counts only when it holds orig-head, since the abort needs the commit named there.
  for (const char* name : {"rebase-merge", "rebase-apply"})
    if (std::filesystem::exists(gitDir / name / "orig-head")) return gitDir / name;
  throw EngineError("not_in_progress", "no rebase is in progress");
}

}  // namespace

bool libgit2ReadsRebase(git_repository* repo) {
  git_rebase_options options = GIT_REBASE_OPTIONS_INIT;
  git_rebase* raw = nullptr;
  if (git_rebase_open(&raw, repo, &options) != 0) return false;
  git_rebase_free(raw);
  return true;
}

void abortCliRebase(git_repository* repo) {
  const std::filesystem::path folder = rebaseFolder(repo);
  const std::string headName = firstLine(folder / "head-name");
  CommitPtr original = resolveCommit(repo, firstLine(folder / "orig-head"));
  // HEAD goes back before the reset, because a hard reset moves whatever branch HEAD is on. In the
  // other order the starting branch would not be the one moved. A head-name that is not a branch
  // means the rebase began on a detached HEAD.
  if (headName.rfind("refs/heads/", 0) == 0) {
    check(git_repository_set_head(repo, headName.c_str()), "cannot go back to " + headName);
  } else {
    check(git_repository_set_head_detached(repo, git_commit_id(original.get())), "cannot go back");
  }
  git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
  checkout.checkout_strategy = GIT_CHECKOUT_FORCE;
  check(git_reset(repo, reinterpret_cast<git_object*>(original.get()), GIT_RESET_HARD, &checkout),
        "cannot put the working tree back");
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (error) throw EngineError("io", "cannot remove " + folder.string() + ": " + error.message());
}

void refuseCliRebaseContinue() {
  throw EngineError("unsupported_op",
                    "this rebase was started outside the studio, which cannot go on with it: finish it in a "
                    "terminal with `git rebase --continue`, or abort it here",
                    {{"reason", "cliRebase"}});
}

}  // namespace tovik_git
