/*
 * Writes the state files of git's merge back end for a libgit2 rebase that has stopped at a
 * commit. The operations are split at the current one into picks done and picks to do, and the
 * stopped commit supplies the message, the author and the id. The files go into the existing
 * "rebase-merge" folder, which is not created here, and replace any of the same name.
 */
#include "tools/tovik_git/cli_rebase_todo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

void writeStateFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushed before the test, so an error in writing the buffered text is seen here and not lost
  // when the stream closes.
  if (!out.flush()) throw EngineError("io", "cannot write " + file.string());
}

// As the shell reads a single-quoted word: ' becomes '\''.
std::string shellQuoted(const std::string& text) {
  // The quote is closed, an escaped one is added and the quote is opened again: it's becomes
  // 'it'\''s'.
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Minutes east of UTC as git writes them: -330 has magnitude 330, which is 5 hours and 30 minutes,
// so "-0530". The sign is written apart, as dividing a negative number would put a minus in both
// halves.
std::string timeZone(int offsetMinutes) {
  // Git's offsets stay within a day; the room is for what an int could hold.
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[32];
  std::snprintf(text, sizeof text, "%c%02d%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

// Shell assignments, one to a line. The "@" before the seconds marks the date as a raw timestamp.
std::string authorScript(const git_signature* author) {
  return "GIT_AUTHOR_NAME=" + shellQuoted(author->name) + "\nGIT_AUTHOR_EMAIL=" + shellQuoted(author->email) +
         "\nGIT_AUTHOR_DATE=" + shellQuoted("@" + std::to_string(author->when.time) + " " + timeZone(author->when.offset)) +
         "\n";
}

CommitPtr operationCommit(git_repository* repo, git_rebase* rebase, size_t index) {
  git_commit* raw = nullptr;
  check(git_commit_lookup(&raw, repo, &git_rebase_operation_byindex(rebase, index)->id), "cannot read a commit");
  return CommitPtr(raw);
}

// Git reads the command and the id; the summary is there for people, so a commit without one still
// gives a usable line.
std::string pickLine(git_repository* repo, git_rebase* rebase, size_t index) {
  CommitPtr commit = operationCommit(repo, rebase, index);
  const char* summary = git_commit_summary(commit.get());
  return "pick " + oidText(*git_commit_id(commit.get())) + " " + (summary != nullptr ? summary : "") + "\n";
}

}  // namespace

void writeCliRebaseTodo(git_repository* repo, git_rebase* rebase) {
  const size_t current = git_rebase_operation_current(rebase);
  const size_t total = git_rebase_operation_entrycount(rebase);
  // Before the first operation or past the last there is no stopped commit to describe, so nothing
  // is written.
  if (current == GIT_REBASE_NO_OPERATION || current >= total) return;
  const std::filesystem::path folder = std::filesystem::path(git_repository_path(repo)) / "rebase-merge";
  std::string done;
  std::string todo;
  // The current pick counts as done, as its changes are already being applied: with 4 operations
  // stopped at index 1, 0 and 1 go to "done", 2 and 3 to the to-do list.
  for (size_t index = 0; index < total; ++index)
    (index <= current ? done : todo) += pickLine(repo, rebase, index);
  CommitPtr stopped = operationCommit(repo, rebase, current);
  const std::string stoppedId = oidText(*git_commit_id(stopped.get()));
  writeStateFile(folder / "done", done);
  writeStateFile(folder / "git-rebase-todo", todo);
  writeStateFile(folder / "message", git_commit_message(stopped.get()));
  writeStateFile(folder / "author-script", authorScript(git_commit_author(stopped.get())));
  writeStateFile(folder / "stopped-sha", stoppedId + "\n");
  writeStateFile(folder / "drop_redundant_commits", "");
  writeStateFile(folder / "no-reschedule-failed-exec", "");
}

}  // namespace tovik_git
