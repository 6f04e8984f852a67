#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/content/update_outcome.h"
#include "render/runtime/hosts/tovik_app_update_interface.h"

namespace tovik::app {

class RevisionStore;

// The status of the content updates as the `AppUpdate` element reads it, and the way to apply a
// revision that is installed but not yet shown.
class AppUpdateSource : public render::TovikAppUpdateInterface {
 public:
  AppUpdateSource(std::shared_ptr<RevisionStore> store, std::function<std::optional<std::string>()> shownRevision,
                  std::function<std::optional<UpdateOutcome>()> lastOutcome, std::function<base::Future<void>()> apply);

  render::TovikAppUpdateStatus status() const override { return status_; }
  bool canApply() const override { return status_.pendingRevisionId.has_value(); }
  base::Future<void> apply() override;
  // Completes at once: checks run at start-up and by polling.
  base::Future<void> check() override;
  // Recomputes the status from the store; listeners hear only of a change.
  base::Future<void> refresh();
  void setLastCheckTime(std::chrono::system_clock::time_point time) { lastCheckTime_ = time; }

 private:
  std::shared_ptr<RevisionStore> store_;
  std::function<std::optional<std::string>()> shownRevision_;
  std::function<std::optional<UpdateOutcome>()> lastOutcome_;
  std::function<base::Future<void>()> apply_;
  render::TovikAppUpdateStatus status_;
  std::optional<std::chrono::system_clock::time_point> lastCheckTime_;
};

}  // namespace tovik::app
