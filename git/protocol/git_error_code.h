#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::git {

// Every failure the engine or the client can name; the order is the protocol's.
enum class GitErrorCode {
  notARepo,
  repoExists,
  bareRepo,
  unborn,
  detachedHead,
  locked,
  inProgress,
  notInProgress,
  branchExists,
  branchMissing,
  refMissing,
  objectMissing,
  noUpstream,
  remoteMissing,
  remoteExists,
  dirtyWorktree,
  nothingToCommit,
  conflict,
  identityMissing,
  network,
  authRequired,
  authFailed,
  sshMissing,
  sshKeyMissing,
  hostKeyRejected,
  remoteNotFound,
  remoteRejected,
  nonFastForward,
  invalidRequest,
  unsupportedOp,
  cancelled,
  io,
  internal,
  engineMissing,
  engineCrashed,
  engineVersionMismatch,
  timeout,
  unknown,
};

inline constexpr int kGitErrorCodeCount = 38;

// The code's identifier as written in code ("notARepo").
std::string_view gitErrorName(GitErrorCode code);
// The identifier with each capital turned into "_" and its lower case ("not_a_repo").
std::string wireName(GitErrorCode code);
// The code of a wire name; unknown for a missing or unlisted text.
GitErrorCode fromWire(const std::optional<std::string>& text);

}  // namespace tovik::git
