/*
 * Runs `git status` and reads its NUL-separated records into PorcelainEntry values sorted by path.
 * Those entries are the common source of two answers: statusEntriesOf gives a row for each of
 * them, and conflictEntriesOf picks out the unmerged ones with the ids of their sides. Paths stay
 * as git wrote them inside the entries, and are quoted when a status row is built.
 */
#include "tools/tovik_git/git_command_status.h"

#include <algorithm>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/path_quoting.h"

namespace tovik_git {
namespace {

// The text after the first `count` space-separated fields, and those fields.
std::vector<std::string> fields(const std::string& line, std::size_t count, std::string& rest) {
  // Splits off a fixed number of fields and leaves the remainder whole, because a path may itself
  // contain spaces: in "... my file.txt" the name must not be cut. A line with too few fields
  // throws instead of giving a partial entry.
  std::vector<std::string> out;
  std::size_t at = 0;
  while (out.size() < count) {
    const std::size_t space = line.find(' ', at);
    if (space == std::string::npos) throw EngineError("internal", "git status gave a line the studio cannot read");
    out.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  rest = line.substr(at);
  return out;
}

std::vector<PorcelainEntry> parsePorcelain(const std::string& text) {
  const std::vector<std::string> records = gitRecords(text, '\0');
  std::vector<PorcelainEntry> entries;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& line = records[i];
    // Lines that start with '#' are headers, not files.
    if (line.size() < 2 || line[0] == '#') continue;
    PorcelainEntry entry;
    entry.kind = line[0];
    std::string rest;
    if (entry.kind == '?' || entry.kind == '!') {
      // These records are just the kind, a space and the path. The kind doubles as the work tree
      // code, while the index code stays '.', so the row reads "none" and "untracked" or
      // "ignored".
      entry.path = line.substr(2);
      entry.worktree = entry.kind;
    } else if (entry.kind == '1' || entry.kind == '2' || entry.kind == 'u') {
      // The number of fields before the path depends on the kind: a rename adds a similarity score
      // to the eight of a plain change, and an unmerged entry has three stage modes, the work
      // tree's mode and three ids.
      const std::size_t count = entry.kind == '1' ? 8 : entry.kind == '2' ? 9 : 10;
      const std::vector<std::string> parts = fields(line, count, rest);
      entry.index = parts[1].size() == 2 ? parts[1][0] : '.';
      entry.worktree = parts[1].size() == 2 ? parts[1][1] : '.';
      entry.path = rest;
      // With -z the old path of a rename is a record of its own. Stepping i over it keeps it from
      // being read as another entry.
      if (entry.kind == '2' && i + 1 < records.size()) entry.origPath = records[++i];
      if (entry.kind == 'u') {
        const auto side = [&](std::size_t mode, std::size_t id) {
          // A mode of zeros means that side has no such file, and the empty string replaces the
          // zero id git prints. Modes sit in fields 3 to 5 and ids in 7 to 9, with the work tree's
          // mode between them.
          return parts[mode] == "000000" ? std::string() : parts[id];
        };
        entry.ancestor = side(3, 7);
        entry.ours = side(4, 8);
        entry.theirs = side(5, 9);
      }
    } else {
      continue;
    }
    entries.push_back(std::move(entry));
  }
  // Git lists changed, unmerged and untracked files in separate groups; sorting merges them into
  // one order by path.
  std::sort(entries.begin(), entries.end(),
            [](const PorcelainEntry& a, const PorcelainEntry& b) { return a.path < b.path; });
  return entries;
}

std::string porcelainIndexState(char code) {
  switch (code) {
    case 'A':
    // A copy is a new path in the index, so it counts as added.
    case 'C':
      return "added";
    case 'D':
      return "deleted";
    case 'R':
      return "renamed";
    case 'T':
      return "typechange";
    case 'M':
      return "modified";
    // Covers '.', git's mark for no change on this side.
    default:
      return "none";
  }
}

// The work tree's column never says copied; otherwise its letters mean what the index's do.
std::string porcelainWorktreeState(char code) {
  if (code == '?') return "untracked";
  if (code == '!') return "ignored";
  return code == 'C' ? "none" : porcelainIndexState(code);
}

}  // namespace

std::vector<PorcelainEntry> gitCommandStatus(const OperationContext& context, git_repository* repo,
                                             bool includeIgnored) {
  // Untracked files one by one, as the studio lists them, unless the repository hides them; no
  // lock is taken, so a git command the person runs meanwhile is not refused.
  std::vector<std::string> arguments = {"--no-optional-locks", "status", "--porcelain=v2", "-z"};
  git_config* raw = nullptr;
  std::string shown;
  if (git_repository_config_snapshot(&raw, repo) == 0) {
    ConfigPtr config(raw);
    GitBuf buffer;
    if (git_config_get_string_buf(&buffer.value, config.get(), "status.showUntrackedFiles") == 0)
      shown.assign(buffer.value.ptr, buffer.value.size);
  }
  // A repository without the setting is normal, so the error libgit2 leaves for it is dropped.
  git_error_clear();
  // The setting is read as plain text, so the spellings of false are compared by hand. Other
  // values, "normal" included, list untracked files one by one.
  const bool hidden = shown == "no" || shown == "false" || shown == "off" || shown == "0";
  arguments.push_back(hidden ? "--untracked-files=no" : "--untracked-files=all");
  if (includeIgnored) arguments.push_back("--ignored");
  const GitCommandRun run = runGitCommand(context, {workingTreeOf(repo), arguments, "", {}});
  if (!run.ok()) throw EngineError("internal", "git status failed: " + gitSaid(run), {{"said", gitSaid(run)}});
  return parsePorcelain(run.out);
}

Json statusEntriesOf(const std::vector<PorcelainEntry>& entries) {
  Json rows = Json::array();
  for (const PorcelainEntry& entry : entries) {
    const bool conflicted = entry.kind == 'u';
    Json row = Json::object();
    row["path"] = quotedPath(entry.path);
    row["origPath"] = entry.origPath ? Json(quotedPath(*entry.origPath)) : Json(nullptr);
    // An unmerged entry's two letters describe the conflict's sides, not index and work tree, so
    // both columns read "none" and the flag tells the rest.
    row["index"] = conflicted ? "none" : porcelainIndexState(entry.index);
    row["worktree"] = conflicted ? "none" : porcelainWorktreeState(entry.worktree);
    row["conflicted"] = conflicted;
    rows.push_back(std::move(row));
  }
  return rows;
}

Json conflictEntriesOf(const std::vector<PorcelainEntry>& entries) {
  Json conflicts = Json::array();
  // A side that lacks the file becomes null, as in a conflict between a deletion and a change.
  const auto side = [](const std::string& id) { return id.empty() ? Json(nullptr) : Json(id); };
  for (const PorcelainEntry& entry : entries) {
    if (entry.kind != 'u') continue;
    // The path is given as git wrote it, not quoted as in the status rows.
    conflicts.push_back(Json{{"path", entry.path},
                             {"ancestor", side(entry.ancestor)},
                             {"ours", side(entry.ours)},
                             {"theirs", side(entry.theirs)}});
  }
  return conflicts;
}

}  // namespace tovik_git
