#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::git {

struct GitStatusEntry {
  std::string path;
  std::optional<std::string> origPath;
  std::string index = "none";
  std::string worktree = "none";
  bool conflicted = false;

  bool isIgnored() const { return worktree == "ignored"; }
  // "conflicted", "deleted", "renamed", "added" or "modified".
  std::string kind() const;
  static GitStatusEntry fromJson(const base::Json& json);
  bool operator==(const GitStatusEntry&) const = default;
};

struct GitConflictEntry {
  std::string path;
  std::optional<std::string> ancestor;
  std::optional<std::string> ours;
  std::optional<std::string> theirs;

  // "deletedByUs", "deletedByThem" or "both".
  std::string kind() const;
  static GitConflictEntry fromJson(const base::Json& json);
  bool operator==(const GitConflictEntry&) const = default;
};

// A command the repository asks git to run on its own say (a filter, a hook, fsmonitor), held
// back while the project is not trusted.
struct GitRepoCommand {
  std::string setting;
  std::string command;
  bool operator==(const GitRepoCommand&) const = default;
};

// The changes a status lists for the window, more than a person reads: the rest are counted.
inline constexpr std::size_t kGitListedChanges = 1000;

struct GitStatus {
  std::optional<std::string> branch;
  std::optional<std::string> upstream;
  int ahead = 0;
  int behind = 0;
  std::vector<GitStatusEntry> entries;
  // How many entries the status found, those listed among them.
  std::size_t total = 0;
  std::vector<GitConflictEntry> conflicts;
  std::string state = "clean";
  // The commit HEAD names; none while the branch is unborn.
  std::optional<std::string> headOid;
  // What the repository would run once trusted; empty when trusted or when it names nothing.
  std::vector<GitRepoCommand> untrusted;

  std::vector<GitStatusEntry> changes() const;
  bool hasConflicts() const { return !conflicts.empty(); }
  bool hasUpstream() const { return upstream.has_value(); }
  static GitStatus fromJson(const base::Json& json);
  bool operator==(const GitStatus&) const = default;
};

// Read from a list of {"setting", "command"} objects.
std::vector<GitRepoCommand> gitRepoCommandsFromJson(const base::Json& list);
// One "setting = command" line each.
std::string gitRepoCommandsText(const std::vector<GitRepoCommand>& commands);

}  // namespace tovik::git
