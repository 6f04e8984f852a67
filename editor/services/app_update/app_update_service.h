#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/update/app_update_status.h"
#include "app/update/update_offer.h"
#include "app/update/update_schedule.h"
#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// The studio's self-update as its views see it: the status, the build waiting to be installed,
// the refusal of the last downloaded one, and checks on a 12-hour schedule. Every change tells the
// listeners.
// survives-wait(this): the studio's updates make it once and keep it for the studio's whole run.
class AppUpdateService : public quillon::ChangeNotifier {
 public:
  using Clock = std::chrono::system_clock;

  struct Operations {
    std::function<base::Future<std::optional<app::update::AvailableUpdate>>()> check;
    std::function<base::Future<app::update::PreparedUpdate>(app::update::AvailableUpdate)> prepare;
    std::function<base::Future<void>(app::update::PreparedUpdate)> applyAndRelaunch;
    std::function<base::Future<void>()> confirmRunning;
    std::function<base::Future<std::optional<std::int64_t>>()> takeFailedBuild;
    std::function<base::Future<void>()> tidy;
    // Makes the updater for the channel now chosen; check, prepare and tidy use it from then on.
    std::function<void()> rebuildUpdater;
  };

  explicit AppUpdateService(Operations operations, std::function<Clock::time_point()> now = Clock::now);

  app::update::AppUpdateStatus status() const { return status_; }
  const std::optional<app::update::PreparedUpdate>& prepared() const { return prepared_; }
  std::optional<app::update::VerificationResult> refusal() const { return refusal_; }
  const app::update::UpdateSchedule& schedule() const { return schedule_; }

  // Checks unless an update is ready or the schedule says it is not yet time.
  base::Future<void> checkIfDue();
  // Looks for a newer build and downloads it; nothing while a check or download runs.
  base::Future<void> checkForUpdate();
  // Hands the prepared build to the updater helper; nothing without one.
  base::Future<void> applyNow();
  // This build started well: its confirm marker, the failed build's marker taken, a tidy begun.
  base::Future<void> reportHealthy();
  // Forgets what the old channel offered and checks the new one at once.
  base::Future<void> channelChanged();

 private:
  void setStatus_(app::update::AppUpdateStatus status);

  Operations operations_;
  std::function<Clock::time_point()> now_;
  app::update::AppUpdateStatus status_ = app::update::AppUpdateStatus::idle;
  std::optional<app::update::PreparedUpdate> prepared_;
  std::optional<app::update::VerificationResult> refusal_;
  app::update::UpdateSchedule schedule_;
  // Raised by every channel change: a check begun for the old channel leaves no trace.
  int channelEpoch_ = 0;
};

}  // namespace tovik::editor
