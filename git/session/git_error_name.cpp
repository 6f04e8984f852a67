/*
 * Folds the engine's many error codes into the smaller set of names the editor uses. Codes that
 * share a name cannot be told apart from the result, so a caller that needs the difference must
 * look at error.code().
 */
#include "git/session/git_error_name.h"

#include "git/protocol/git_error.h"

namespace tovik::editor {

std::string gitErrorName(const git::GitError& error) {
  using git::GitErrorCode;
  switch (error.code()) {
    case GitErrorCode::authFailed:
    case GitErrorCode::authRequired:
      return "authFailed";
    case GitErrorCode::remoteNotFound:
      return "remoteNotFound";
    case GitErrorCode::network:
      return "network";
    case GitErrorCode::hostKeyRejected:
      // The name differs from the code here, as it does for dirtyWorktree and identityMissing.
      return "hostUnknown";
    case GitErrorCode::noUpstream:
      return "noUpstream";
    case GitErrorCode::nonFastForward:
    case GitErrorCode::remoteRejected:
      return "rejected";
    case GitErrorCode::dirtyWorktree:
      return "dirtyTree";
    case GitErrorCode::conflict:
      return "conflict";
    case GitErrorCode::identityMissing:
      return "noAuthor";
    case GitErrorCode::sshMissing:
      return "sshMissing";
    case GitErrorCode::sshKeyMissing:
      return "sshKeyMissing";
    case GitErrorCode::engineMissing:
    // A wrong engine version is reported just like an absent engine.
    case GitErrorCode::engineVersionMismatch:
      return "engineMissing";
    case GitErrorCode::engineCrashed:
      return "engineCrashed";
    case GitErrorCode::locked:
    case GitErrorCode::inProgress:
      return "locked";
    case GitErrorCode::nothingToCommit:
      return "nothingToCommit";
    // Takes in the remaining codes, such as timeout and cancelled; a newly added code lands here
    // too until it gets a case.
    default:
      return "unknown";
  }
}

}  // namespace tovik::editor
