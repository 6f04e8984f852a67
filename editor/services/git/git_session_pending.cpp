/*
 * Holds back a disconnect or an abort until the person has answered: asking stores one pending
 * request, confirming runs it and cancelling drops it, each telling the listeners. Both kinds
 * share one slot, so a later question replaces an earlier one.
 */
#include "editor/services/git/git_session.h"

namespace tovik::editor {

std::string gitPendingKindName(GitPendingKind kind) {
  switch (kind) {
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
  // Copied and cleared before the wait, so a second confirmation during the operation finds
  // nothing left to run.
  const GitPending asked = *pending_;
  pending_.reset();
  notifyListeners();
  if (asked.kind == GitPendingKind::disconnect) {
    auto done = disconnect();
    co_await done;
  } else {
    auto done = abortIntegration();
    co_await done;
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
