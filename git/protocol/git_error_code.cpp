/*
 * Maps error codes to their identifiers and to the engine's wire names, and back. kNames is the
 * single source: wireName derives the wire form from it, and fromWire inverts that over all codes.
 */
#include "git/protocol/git_error_code.h"

#include <array>
#include <cctype>
#include <map>

namespace tovik::git {
namespace {

// Indexed by the enum's value, so the order must match GitErrorCode exactly. A new code needs its
// name at the same position and a higher kGitErrorCodeCount.
constexpr std::array<std::string_view, kGitErrorCodeCount> kNames = {
    "notARepo",        "repoExists",     "bareRepo",        "unborn",
    "detachedHead",    "locked",         "inProgress",      "notInProgress",
    "branchExists",    "branchMissing",  "refMissing",      "objectMissing",
    "noUpstream",      "remoteMissing",  "remoteExists",    "dirtyWorktree",
    "nothingToCommit", "conflict",       "identityMissing", "network",
    "authRequired",    "authFailed",     "sshMissing",      "sshKeyMissing",
    "hostKeyRejected", "remoteNotFound", "remoteRejected",  "nonFastForward",
    "invalidRequest",  "unsupportedOp",  "cancelled",       "io",
    "internal",        "engineMissing",  "engineCrashed",   "engineVersionMismatch",
    "timeout",         "unknown"};

}  // namespace

std::string_view gitErrorName(GitErrorCode code) { return kNames[static_cast<size_t>(code)]; }

std::string wireName(GitErrorCode code) {
  std::string wire;
  for (char c : gitErrorName(code)) {
    // Each capital adds two characters: "sshKeyMissing" becomes "ssh_key_missing".
    if (std::isupper(static_cast<unsigned char>(c))) {
      wire += '_';
      wire += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      wire += c;
    }
  }
  return wire;
}

GitErrorCode fromWire(const std::optional<std::string>& text) {
  // Built once, on the first call, and only read afterwards.
  static const std::map<std::string, GitErrorCode> table = [] {
    std::map<std::string, GitErrorCode> byWire;
    for (int i = 0; i < kGitErrorCodeCount; ++i) {
      const auto code = static_cast<GitErrorCode>(i);
      byWire.emplace(wireName(code), code);
    }
    return byWire;
  }();
  if (!text) return GitErrorCode::unknown;
  auto found = table.find(*text);
  // A code this client does not list becomes unknown rather than an error, so the answer carrying
  // it can still be read.
  return found != table.end() ? found->second : GitErrorCode::unknown;
}

}  // namespace tovik::git
