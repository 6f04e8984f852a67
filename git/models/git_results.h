#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "git/models/git_time.h"

namespace tovik::git {

struct GitBranch {
  std::string name;
  std::optional<std::string> oid;
  bool isHead = false;
  std::optional<std::string> upstream;
  int ahead = 0;
  int behind = 0;
  std::optional<GitTime> time;
  static GitBranch fromJson(const base::Json& json);
};

struct GitRemoteBranch {
  std::string name;
};

struct GitBranches {
  std::vector<GitBranch> local;
  std::vector<GitRemoteBranch> remote;
  static GitBranches fromJson(const base::Json& json);
};

struct GitRemote {
  std::string name;
  std::optional<std::string> fetchUrl;
  static GitRemote fromJson(const base::Json& json);
};

struct GitCommitResult {
  std::string oid;
  int filesChanged = 0;
  // Folders holding a repository of their own that the commit left out ("vendor/lib/").
  std::vector<std::string> leftOut;
  static GitCommitResult fromJson(const base::Json& json);
};

// One file that differs between two revisions: its status letter ("A", "D", "M", "R", …).
struct GitNameStatus {
  std::string status;
  std::string path;
  std::optional<std::string> origPath;
  static GitNameStatus fromJson(const base::Json& json);
};

// A file's content at a revision: text only when the engine sent it as UTF-8.
struct GitBlob {
  std::int64_t size = 0;
  bool binary = false;
  std::optional<std::string> content;
  static GitBlob fromJson(const base::Json& json);
  bool operator==(const GitBlob&) const = default;
};

struct GitMergeOutcome {
  // "upToDate", "fastForward", "conflict", or the engine's own word ("merged", "rebased").
  std::string result = "unknown";
  std::vector<std::string> changedPaths;
  bool isConflict() const { return result == "conflict"; }
  static GitMergeOutcome fromJson(const base::Json& json);
};

struct GitPushResult {
  std::string ref;
  static GitPushResult fromJson(const base::Json& json);
};

struct GitCheckoutResult {
  std::string name;
  static GitCheckoutResult fromJson(const base::Json& json);
};

struct GitRefUpdate {};

struct GitFetchResult {
  std::vector<GitRefUpdate> updated;
  std::optional<std::string> defaultRemoteHead;
  static GitFetchResult fromJson(const base::Json& json);
};

}  // namespace tovik::git
