/*
 * Turns the JSON of a status result into plain structs and derives the labels for their rows.
 * GitStatus::fromJson leads: it reads its own values through the record helpers and hands the
 * elements of "entries" and "conflicts" to those structs' fromJson. A wrong type mostly ends the
 * whole read with GitRecordError, but a "head" that is not an object or an "untrusted" that is not
 * a list is passed over.
 */
#include "git/models/git_status.h"

#include <algorithm>
#include <cstdint>

#include "git/models/record_reading.h"

namespace tovik::git {

std::string GitStatusEntry::kind() const {
  if (conflicted) return "conflicted";
  // The worktree side wins, and the index counts only while the worktree is "none". Index
  // "deleted" with worktree "modified" therefore falls through to "modified".
  if (worktree == "deleted" || (worktree == "none" && index == "deleted")) return "deleted";
  if (worktree == "renamed" || (worktree == "none" && index == "renamed")) return "renamed";
  if (worktree == "untracked" || worktree == "added") return "added";
  // Holds for a worktree that was edited later too: index "added" with worktree "modified" is
  // still "added".
  if (index == "added") return "added";
  return "modified";
}

GitStatusEntry GitStatusEntry::fromJson(const base::Json& json) {
  GitStatusEntry entry;
  entry.path = record::text(json, "path");
  entry.origPath = record::optionalText(json, "origPath");
  entry.index = record::text(json, "index", "none");
  entry.worktree = record::text(json, "worktree", "none");
  entry.conflicted = record::flag(json, "conflicted");
  return entry;
}

std::string GitConflictEntry::kind() const {
  // Only presence counts, so an empty text is still a side. With neither side present the answer
  // is "both".
  if (!ours && theirs) return "deletedByUs";
  if (ours && !theirs) return "deletedByThem";
  return "both";
}

GitConflictEntry GitConflictEntry::fromJson(const base::Json& json) {
  GitConflictEntry entry;
  entry.path = record::text(json, "path");
  entry.ancestor = record::optionalText(json, "ancestor");
  entry.ours = record::optionalText(json, "ours");
  entry.theirs = record::optionalText(json, "theirs");
  return entry;
}

std::vector<GitStatusEntry> GitStatus::changes() const {
  std::vector<GitStatusEntry> out;
  for (const GitStatusEntry& entry : entries) {
    if (!entry.isIgnored()) out.push_back(entry);
  }
  return out;
}

GitStatus GitStatus::fromJson(const base::Json& json) {
  GitStatus status;
  status.branch = record::optionalText(json, "branch");
  status.upstream = record::optionalText(json, "upstream");
  status.ahead = static_cast<int>(record::integer(json, "ahead"));
  status.behind = static_cast<int>(record::integer(json, "behind"));
  for (const base::Json* entry : record::objects(json, "entries"))
    status.entries.push_back(GitStatusEntry::fromJson(*entry));
  // Never less than what is listed: 3 entries and no "total" give 3, while 1000 entries and a
  // "total" of 2500 give 2500. A negative count is raised to 0 first, since the cast to an
  // unsigned type would make it huge.
  status.total = std::max(status.entries.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, record::integer(json, "total"))));
  for (const base::Json* entry : record::objects(json, "conflicts")) {
    status.conflicts.push_back(GitConflictEntry::fromJson(*entry));
  }
  status.state = record::text(json, "state", "clean");
  if (auto head = json.find("head"); head != json.end() && head->is_object())
    status.headOid = record::optionalText(*head, "oid");
  if (auto untrusted = json.find("untrusted"); untrusted != json.end())
    status.untrusted = gitRepoCommandsFromJson(*untrusted);
  return status;
}

std::vector<GitRepoCommand> gitRepoCommandsFromJson(const base::Json& list) {
  std::vector<GitRepoCommand> commands;
  if (!list.is_array()) return commands;
  for (const base::Json& item : list) {
    // Elements that are not objects are skipped, but a "setting" or "command" of the wrong type
    // still throws.
    if (!item.is_object()) continue;
    commands.push_back({record::text(item, "setting"), record::text(item, "command")});
  }
  return commands;
}

std::string gitRepoCommandsText(const std::vector<GitRepoCommand>& commands) {
  std::string text;
  for (const GitRepoCommand& command : commands)
    text += (text.empty() ? "" : "\n") + command.setting + " = " + command.command;
  return text;
}

}  // namespace tovik::git
