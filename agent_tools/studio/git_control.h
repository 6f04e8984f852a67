#pragma once

// The agents' git as the tools reach it: one method per operation on the agent's working folder;
// push, pull and clone wait for the person's consent.

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_reply.h"

namespace tovik::agent_tools {

struct GitChange {
  std::string path;
  // "modified", "added", "deleted", "conflicted", …
  std::string status;
};

struct GitStatusReport {
  // None on a detached head.
  std::optional<std::string> branch;
  std::optional<std::string> upstream;
  long long ahead = 0;
  long long behind = 0;
  std::string state = "clean";
  std::vector<GitChange> changes;
};

struct GitLogRequest {
  // None: the default count.
  std::optional<long long> limit;
};

struct GitLogEntry {
  std::string sha;
  std::string message;
  std::string author;
  std::string date;
};

struct GitLogReport {
  std::vector<GitLogEntry> commits;
};

struct GitCommitRequest {
  std::string message;
  // None: everything tracked and untracked.
  std::optional<std::vector<std::string>> paths;
};

struct GitCommitReport {
  std::string sha;
  std::optional<long long> files;
  // Folders left out, each a repository of its own.
  std::vector<std::string> leftOut;
};

struct GitBranchRequest {
  // Empty: not asked. Creating wins over switching.
  std::string create;
  std::string switchTo;
};

struct GitBranchReport {
  std::string current;
  // Set when a branch was created or switched to; the list is empty then.
  std::optional<bool> created;
  std::vector<std::string> branches;
};

struct GitRemoteRequest {
  // Empty: only list.
  std::string url;
};

struct GitRemoteEntry {
  std::string name;
  std::string url;
};

struct GitRemoteReport {
  std::vector<GitRemoteEntry> remotes;
};

struct GitTransferReport {
  std::string remote = "origin";
  std::string branch;
};

struct GitCloneRequest {
  std::string url;
  std::optional<std::string> branch;
};

struct GitCloneReport {
  std::string root;
};

class GitControl {
 public:
  virtual ~GitControl() = default;
  virtual StudioAnswer<StudioReply<GitStatusReport>> status() = 0;
  virtual StudioAnswer<StudioReply<GitLogReport>> log(GitLogRequest request) = 0;
  virtual StudioAnswer<StudioReply<GitCommitReport>> commit(GitCommitRequest request) = 0;
  virtual StudioAnswer<StudioReply<GitBranchReport>> branch(GitBranchRequest request) = 0;
  virtual StudioAnswer<StudioReply<GitRemoteReport>> remote(GitRemoteRequest request) = 0;
  virtual StudioAnswer<ConsentReply<GitTransferReport>> push() = 0;
  virtual StudioAnswer<ConsentReply<GitTransferReport>> pull() = 0;
  virtual StudioAnswer<ConsentReply<GitCloneReport>> clone(GitCloneRequest request) = 0;
};

}  // namespace tovik::agent_tools
