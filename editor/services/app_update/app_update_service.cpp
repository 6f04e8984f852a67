/*
 * Drives the self-update as a small state machine: idle, checking, downloading, then ready, failed
 * or idle again. The work itself is done by the injected operations; this code decides when they
 * run and which results still count. Each wait in a check is followed by a comparison of channel
 * epochs, so that a result from before a channel change is dropped without touching the state.
 */
#include "editor/services/app_update/app_update_service.h"

#include <exception>

#include "base/async/exception_text.h"
#include "editor/core/project/diagnostic_print.h"

namespace tovik::editor {

using app::update::AppUpdateStatus;
using app::update::AvailableUpdate;
using app::update::PreparedUpdate;
using app::update::UpdateRefused;

AppUpdateService::AppUpdateService(Operations operations, std::function<Clock::time_point()> now)
    : operations_(std::move(operations)), now_(std::move(now)) {}

void AppUpdateService::setStatus_(AppUpdateStatus status) {
  status_ = status;
  notifyListeners();
}

base::Future<void> AppUpdateService::checkIfDue() {
  // A check already running is not tested here, since checkForUpdate turns it away itself.
  if (status_ == AppUpdateStatus::ready || !schedule_.isDue(now_())) return base::makeReadyFuture();
  return checkForUpdate();
}

base::Future<void> AppUpdateService::checkForUpdate() {
  if (status_ == AppUpdateStatus::checking || status_ == AppUpdateStatus::downloading) co_return;
  const int epoch = channelEpoch_;
  // Recorded before the check runs, so a check that fails also counts and is not repeated until
  // the schedule is due again.
  schedule_ = schedule_.checked(now_());
  setStatus_(AppUpdateStatus::checking);

  std::optional<AvailableUpdate> offer;
  // Kept for after the epoch test, so that a failure belonging to an old channel is not even
  // printed.
  std::exception_ptr failure;
  try {
    base::Future<std::optional<AvailableUpdate>> checked = operations_.check();
    offer = co_await checked;
  } catch (...) {
    failure = std::current_exception();
  }
  if (epoch != channelEpoch_) co_return;
  if (failure) printDiagnosticLine("[app-update] the check failed: " + base::exceptionText(failure));
  // A failed check leaves the offer empty and so ends in idle, just like a check that found
  // nothing newer.
  if (!offer) {
    setStatus_(AppUpdateStatus::idle);
    co_return;
  }

  setStatus_(AppUpdateStatus::downloading);
  std::optional<PreparedUpdate> prepared;
  std::optional<app::update::VerificationResult> refused;
  try {
    base::Future<PreparedUpdate> preparing = operations_.prepare(*offer);
    prepared = co_await preparing;
  } catch (const UpdateRefused& refusal) {
    refused = refusal.result();
  } catch (...) {
    failure = std::current_exception();
  }
  if (epoch != channelEpoch_) co_return;
  // Assigned even when empty: a build prepared by an earlier check is dropped once a newer offer
  // could not be prepared.
  prepared_ = prepared;
  if (prepared) {
    refusal_.reset();
    setStatus_(AppUpdateStatus::ready);
  } else if (refused) {
    // Only a refusal by the verification shows as failed. Any other error goes back to idle and
    // leaves the last refusal as it was.
    refusal_ = refused;
    setStatus_(AppUpdateStatus::failed);
  } else {
    printDiagnosticLine("[app-update] the download failed: " + base::exceptionText(failure));
    setStatus_(AppUpdateStatus::idle);
  }
}

base::Future<void> AppUpdateService::applyNow() {
  if (!prepared_) return base::makeReadyFuture();
  return operations_.applyAndRelaunch(*prepared_);
}

base::Future<void> AppUpdateService::reportHealthy() {
  base::Future<void> confirmed = operations_.confirmRunning();
  co_await confirmed;
  // The helper put the old build back; its marker has told us so once.
  base::Future<std::optional<std::int64_t>> failed = operations_.takeFailedBuild();
  (void)co_await failed;
  (void)[](base::Future<void> tidying)->base::Future<void> {
    // Nobody waits for this future, so its errors must end here. The lambda captures nothing and
    // takes the future as a parameter, which lives in the coroutine's own frame after the lambda
    // is gone.
    try {
      co_await tidying;
    } catch (...) {
      printDiagnosticLine("[app-update] tidying the store failed: " +
                          base::exceptionText(std::current_exception()));
    }
  }
  (operations_.tidy());
  notifyListeners();
}

base::Future<void> AppUpdateService::channelChanged() {
  ++channelEpoch_;
  prepared_.reset();
  refusal_.reset();
  // Back to idle even while an old check is still waiting; otherwise checkForUpdate would see it
  // running and return at once. The raised epoch makes that old check stop at its next comparison.
  status_ = AppUpdateStatus::idle;
  schedule_ = app::update::UpdateSchedule();
  operations_.rebuildUpdater();
  notifyListeners();
  return checkForUpdate();
}

}  // namespace tovik::editor
