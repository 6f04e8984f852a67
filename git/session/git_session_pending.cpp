#include "git/session/git_session.h"

namespace tovik::editor {

std::string gitPendingKindName(GitPendingKind kind) {
  switch (kind) {
    case GitPendingKind::discard:
      return "discard";
    case GitPendingKind::switchDirty:
      return "switchDirty";
    case GitPendingKind::deleteBranch:
      return "deleteBranch";
    case GitPendingKind::finish:
      return "finish";
    case GitPendingKind::abort:
      return "abort";
    case GitPendingKind::disconnect:
      return "disconnect";
  }
  return "";
}

void GitSession::askDisconnect() {
  if (!repo_ || !remote_.isConnected()) return;
  pending_ = GitPending{GitPendingKind::disconnect, "", remote_.host(), ""};
  notifyListeners();
}

void GitSession::askAbort() {
  if (!repo_ || conflictSource_.empty()) return;
  pending_ = GitPending{GitPendingKind::abort, conflictSource_, conflictSource_, ""};
  notifyListeners();
}

base::Future<void> GitSession::confirmPending() {
  if (!pending_) co_return;
  const GitPending asked = *pending_;
  pending_.reset();
  notifyListeners();
  switch (asked.kind) {
    case GitPendingKind::discard: {
      auto done = discardNow(asked.arg);
      co_await done;
      break;
    }
    case GitPendingKind::switchDirty:
      // The answer is to look at the changes in the way.
      view_ = "main";
      if (selected_ != "changes") {
        auto shown = select("changes");
        co_await shown;
      }
      break;
    case GitPendingKind::deleteBranch: {
      auto done = deleteBranchNow(asked.arg);
      co_await done;
      break;
    }
    case GitPendingKind::abort: {
      auto done = abortIntegration();
      co_await done;
      break;
    }
    case GitPendingKind::disconnect: {
      auto done = disconnect();
      co_await done;
      break;
    }
    case GitPendingKind::finish: {
      auto done = finishNow();
      co_await done;
      break;
    }
  }
}

void GitSession::cancelPending() {
  if (!pending_) return;
  pending_.reset();
  notifyListeners();
}

void GitSession::toggleWindowSize() {
  maximized_ = !maximized_;
  notifyListeners();
}

}  // namespace tovik::editor
