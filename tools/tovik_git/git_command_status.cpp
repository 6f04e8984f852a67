#include "tools/tovik_git/git_command_status.h"

#include <algorithm>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

std::string workdirOf(git_repository* repo) {
  std::string root = git_repository_workdir(repo);
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// The text after the first `count` space-separated fields, and those fields.
std::vector<std::string> fields(const std::string& line, std::size_t count, std::string& rest) {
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
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\0', at);
    if (end == std::string::npos) end = text.size();
    records.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::vector<PorcelainEntry> entries;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& line = records[i];
    if (line.size() < 2 || line[0] == '#') continue;
    PorcelainEntry entry;
    entry.kind = line[0];
    std::string rest;
    if (entry.kind == '?' || entry.kind == '!') {
      entry.path = line.substr(2);
      entry.worktree = entry.kind;
    } else if (entry.kind == '1' || entry.kind == '2' || entry.kind == 'u') {
      const std::size_t count = entry.kind == '1' ? 8 : entry.kind == '2' ? 9 : 10;
      const std::vector<std::string> parts = fields(line, count, rest);
      entry.index = parts[1].size() == 2 ? parts[1][0] : '.';
      entry.worktree = parts[1].size() == 2 ? parts[1][1] : '.';
      entry.path = rest;
      if (entry.kind == '2' && i + 1 < records.size()) entry.origPath = records[++i];
      if (entry.kind == 'u') {
        const auto side = [&](std::size_t mode, std::size_t id) {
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
  std::sort(entries.begin(), entries.end(),
            [](const PorcelainEntry& a, const PorcelainEntry& b) { return a.path < b.path; });
  return entries;
}

std::string indexState(char code) {
  switch (code) {
    case 'A':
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
    default:
      return "none";
  }
}

std::string worktreeState(char code) {
  switch (code) {
    case '?':
      return "untracked";
    case '!':
      return "ignored";
    case 'A':
      return "added";
    case 'D':
      return "deleted";
    case 'R':
      return "renamed";
    case 'T':
      return "typechange";
    case 'M':
      return "modified";
    default:
      return "none";
  }
}

// What the studio lists shows; untracked repositories inside it ("vendor/lib/") are not staged.
bool isNestedRepository(const PorcelainEntry& entry) {
  return entry.kind == '?' && !entry.path.empty() && entry.path.back() == '/';
}

void runOrFail(const OperationContext& context, const GitCommandCall& call, const std::string& code,
               const std::string& what, const char* reason = nullptr) {
  const GitCommandRun run = runGitCommand(context, call);
  if (run.ok()) return;
  Json detail = {{"said", gitSaid(run)}};
  if (reason != nullptr) detail["reason"] = reason;
  throw EngineError(code, what + ": " + gitSaid(run), detail);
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
  git_error_clear();
  const bool hidden = shown == "no" || shown == "false" || shown == "off" || shown == "0";
  arguments.push_back(hidden ? "--untracked-files=no" : "--untracked-files=all");
  if (includeIgnored) arguments.push_back("--ignored");
  const GitCommandRun run = runGitCommand(context, {workdirOf(repo), arguments, "", {}});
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
    row["index"] = conflicted ? "none" : indexState(entry.index);
    row["worktree"] = conflicted ? "none" : worktreeState(entry.worktree);
    row["conflicted"] = conflicted;
    rows.push_back(std::move(row));
  }
  return rows;
}

Json conflictEntriesOf(const std::vector<PorcelainEntry>& entries) {
  Json conflicts = Json::array();
  const auto side = [](const std::string& id) { return id.empty() ? Json(nullptr) : Json(id); };
  for (const PorcelainEntry& entry : entries) {
    if (entry.kind != 'u') continue;
    conflicts.push_back(Json{{"path", entry.path},
                             {"ancestor", side(entry.ancestor)},
                             {"ours", side(entry.ours)},
                             {"theirs", side(entry.theirs)}});
  }
  return conflicts;
}

Json gitCommandCommit(const OperationContext& context, git_repository* repo, const std::string& message,
                      const Json& paths, bool allowEmpty) {
  SignaturePtr author = authorSignature(repo, context.config);
  const std::vector<std::pair<std::string, std::string>> identity = {
      {"GIT_AUTHOR_NAME", author->name},
      {"GIT_AUTHOR_EMAIL", author->email},
      {"GIT_COMMITTER_NAME", author->name},
      {"GIT_COMMITTER_EMAIL", author->email}};
  const std::string root = workdirOf(repo);
  const std::vector<PorcelainEntry> listed = gitCommandStatus(context, repo, false);
  if (std::any_of(listed.begin(), listed.end(), [](const PorcelainEntry& e) { return e.kind == 'u'; }))
    throw EngineError("conflict", "resolve the conflicts before committing");
  CommitPtr parent;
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
      if (isNestedRepository(entry)) {
        leftOut.push_back(entry.path);
        continue;
      }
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
  if (differs.exitCode == 0 && !allowEmpty) throw EngineError("nothing_to_commit", "there is nothing to commit");
  if (differs.exitCode != 0 && differs.exitCode != 1)
    throw EngineError("internal", "git diff failed: " + gitSaid(differs));

  std::vector<std::string> commit = {"--literal-pathspecs", "commit", "--file=-"};
  if (allowEmpty) commit.push_back("--allow-empty");
  if (chosen) {
    commit.insert(commit.end(), {"--only", "--"});
    commit.insert(commit.end(), chosenPaths.begin(), chosenPaths.end());
  }
  // A hook that refuses, or a signature that cannot be made, stops the commit; what they said is
  // the person's to read.
  runOrFail(context, {root, commit, message, identity}, "internal", "git commit stopped", "commitStopped");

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
