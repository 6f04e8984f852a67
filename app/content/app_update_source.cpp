/*
 * Builds a snapshot of the update status from the revision store and two callbacks, and tells
 * listeners when it differs from the one before. refresh() does this work, while status() and
 * canApply() only read the stored snapshot and are as old as the last refresh. apply() decides by
 * that snapshot too. A new check time is likewise seen only after the next refresh.
 */
#include "app/content/app_update_source.h"

#include "app/content/revision_store.h"

namespace tovik::app {

AppUpdateSource::AppUpdateSource(std::shared_ptr<RevisionStore> store,
                                 std::function<std::optional<std::string>()> shownRevision,
                                 std::function<std::optional<UpdateOutcome>()> lastOutcome,
                                 std::function<base::Future<void>()> apply)
    : store_(std::move(store)),
      shownRevision_(std::move(shownRevision)),
      lastOutcome_(std::move(lastOutcome)),
      apply_(std::move(apply)) {}

base::Future<void> AppUpdateSource::apply() {
  if (!canApply() || !apply_) co_return;
  base::Future<void> applied = apply_();
  co_await applied;
  // The status is recomputed once the callback's future has completed, so it shows what the store
  // and shownRevision_ report by then. If the callback throws, this step is skipped.
  base::Future<void> refreshed = refresh();
  co_await refreshed;
}

base::Future<void> AppUpdateSource::check() { return base::makeReadyFuture(); }

base::Future<void> AppUpdateSource::refresh() {
  const RevisionStoreState state = store_->load();
  const std::optional<std::string> shown = shownRevision_ ? shownRevision_() : std::nullopt;
  const std::optional<RevisionRef>& current = state.current;
  // Both identifiers must be known: with "r7" in the store and "r6" shown, "r7" is pending, but
  // with nothing shown nothing is.
  const bool pending = current && shown && current->revisionId != *shown;
  render::TovikAppUpdateStatus next;
  if (current) {
    next.revision = current->revision;
    next.revisionId = current->revisionId;
    next.installedAt = current->downloadedAt;
  }
  if (pending) {
    next.pendingRevision = current->revision;
    next.pendingRevisionId = current->revisionId;
  }
  if (const std::optional<UpdateOutcome> outcome = lastOutcome_ ? lastOutcome_() : std::nullopt) {
    next.state = nameOf(*outcome);
  }
  next.checkedAt = lastCheckTime_;
  // The numbers of pending revisions follow from their identifiers, so they are not compared.
  const bool same = next.revisionId == status_.revisionId && next.revision == status_.revision &&
                    next.installedAt == status_.installedAt && next.pendingRevisionId == status_.pendingRevisionId &&
                    next.state == status_.state && next.checkedAt == status_.checkedAt;
  if (!same) {
    // The new status is stored before listeners are told, so a listener that calls status() reads
    // the new value.
    status_ = std::move(next);
    notifyListeners();
  }
  return base::makeReadyFuture();
}

}  // namespace tovik::app
