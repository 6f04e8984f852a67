/*
 * Keeps the state behind the history window and tells listeners when it changes. open() fetches
 * the revisions and the synced id, askRestore() parks one revision as pending, and
 * confirmRestore() checks it out and runs open() again on success. Both coroutines take a lifetime
 * token before their first wait and consult it before touching members afterwards, since the
 * session may be gone by then.
 */
#include "editor/services/version_history_session.h"

#include <cctype>

#include "quillon/foundation/debug_print.h"
#include "base/async/exception_text.h"

namespace tovik::editor {

std::string VersionHistorySession::labelOf(const platform::RevisionSummary& revision) {
  return revision.revision ? std::to_string(*revision.revision) : revision.revisionId;
}

std::string VersionHistorySession::dateOf(const std::optional<std::string>& committedAt) {
  if (!committedAt) return "";
  const std::string& text = *committedAt;
  // YYYY-MM-DD, then a time or nothing: the calendar date as written is the date in the zone the
  // text names.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return "";
  // The eight places besides the dashes must be digits, which keeps std::stoi below from throwing.
  // The cast matters because isdigit is undefined for negative char values.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return "";
  // "2024-03-05T10:00Z" passes and gives "5.3.2024"; "2024-03-051" is refused, as its eleventh
  // character is a digit.
  if (text.size() > 10 && text[10] != 'T' && text[10] != 't' && text[10] != ' ') return "";
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31) return "";
  return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

base::Future<void> VersionHistorySession::open() {
  const base::LifetimeToken alive = alive_.token();
  loading_ = true;
  notifyListeners();
  std::vector<platform::RevisionSummary> revisions;
  std::optional<std::string> current;
  try {
    if (sync_.revisionHistory) {
      base::Future<std::vector<platform::RevisionSummary>> history = sync_.revisionHistory();
      revisions = co_await history;
    }
    // Checked between the two calls because the next one reads `sync_`, a member.
    if (alive.ended()) co_return;
    if (sync_.syncedRevisionId) {
      base::Future<std::optional<std::string>> id = sync_.syncedRevisionId();
      current = co_await id;
    }
  } catch (...) {
    // Without an answer the window would wait forever: it shows an empty history instead.
    quillon::debugPrint("[history] the revisions could not be read: " +
                        base::exceptionText(std::current_exception()));
    // A failure of the second call also discards the revisions that the first one delivered.
    // `current` is still empty then, as it is assigned only after a successful wait.
    revisions.clear();
  }
  if (alive.ended()) co_return;
  // The members are replaced only here, so the earlier list stays readable while a reload is under
  // way.
  revisions_ = std::move(revisions);
  currentRevisionId_ = std::move(current);
  loading_ = false;
  loaded_ = true;
  notifyListeners();
}

void VersionHistorySession::askRestore(const std::string& revisionId) {
  // The revision that the project is already synced to cannot be asked for. An id missing from the
  // list changes nothing either.
  if (currentRevisionId_ && *currentRevisionId_ == revisionId) return;
  for (const platform::RevisionSummary& revision : revisions_) {
    if (revision.revisionId != revisionId) continue;
    pending_ = revision;
    outcome_ = RestoreOutcome::none;
    notifyListeners();
    return;
  }
}

void VersionHistorySession::cancelRestore() {
  if (!pending_) return;
  pending_.reset();
  notifyListeners();
}

base::Future<void> VersionHistorySession::confirmRestore() {
  if (!pending_ || restoring_) co_return;
  const base::LifetimeToken alive = alive_.token();
  // A copy, because `pending_` is cleared before the checkout starts and askRestore() may set it
  // anew during the wait.
  const platform::RevisionSummary revision = *pending_;
  const std::string label = labelOf(revision);
  restoring_ = true;
  pending_.reset();
  notifyListeners();
  bool restored = false;
  try {
    // With no checkout callback `restored` stays false and the outcome is reported as failed.
    if (sync_.checkoutRevision) {
      base::Future<bool> checkout = sync_.checkoutRevision(revision.revisionId, label);
      restored = co_await checkout;
    }
  } catch (...) {
    restored = false;
  }
  if (alive.ended()) co_return;
  restoring_ = false;
  outcome_ = restored ? RestoreOutcome::restored : RestoreOutcome::failed;
  outcomeLabel_ = label;
  notifyListeners();
  // The reload brings in the new synced id, without which askRestore() would go on refusing the
  // old revision instead of the restored one.
  if (restored) {
    base::Future<void> reload = open();
    co_await reload;
  }
}

void VersionHistorySession::dismissOutcome() {
  if (outcome_ == RestoreOutcome::none) return;
  outcome_ = RestoreOutcome::none;
  notifyListeners();
}

void VersionHistorySession::toggleWindowSize() {
  maximized_ = !maximized_;
  notifyListeners();
}

}  // namespace tovik::editor
