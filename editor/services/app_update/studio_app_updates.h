#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
class BinaryMessenger;
}

namespace tovik::app {
class TableData;
}

namespace tovik::editor {

class AppUpdateService;

// The studio's update cycle: the self-update service set up at start, a health report and a check
// after the first frame, a look every 30 minutes, applying a prepared build and switching the
// update channel.
// survives-wait(this): the plug-in makes it once at start-up and keeps it for the studio's whole run.
class StudioAppUpdates {
 public:
  static constexpr std::chrono::seconds kCycle{1800};
  // Overrides the build's store manifests address (a loopback stand-in).
  static constexpr const char* kManifestsVariable = "TOVIK_STORE_MANIFESTS_BASE_URL";

  struct Hooks {
    std::function<base::Future<void>()> disposeGit;
    std::shared_ptr<quillon::BinaryMessenger> windowMessenger;
    // Ends the process with exit code 0 after the studio's cleanup.
    std::function<void()> requiredExit;
    std::function<base::Future<std::unique_ptr<AppUpdateService>>(std::string storeManifestsBaseUrl)> create;
  };

  explicit StudioAppUpdates(Hooks hooks);
  ~StudioAppUpdates();

  static std::string storeManifestsBaseUrl(app::TableData& table);

  // Sets up the service once; a failure leaves the studio without self-update.
  base::Future<void> init(std::string storeManifestsBaseUrl);
  // After the next frame, once set up: the health report, a check, then the 30-minute look.
  void startCycle();
  // Disposes the git engine, hands the prepared build to the helper and quits; returns at once.
  void apply();
  // Stores another channel and checks it; fails with ArgumentError for a name that is none.
  base::Future<void> changeChannel(std::string channel);

  AppUpdateService* service() const { return service_.get(); }
  // Tells its listeners once set-up ended, with or without a service.
  quillon::Listenable& setUp() { return setUp_; }
  // Grows by one with each real channel change.
  quillon::ValueNotifier<int>& revision() { return revision_; }
  // The build, the channel and the service's state as JSON text.
  std::string report() const;

 private:
  base::Future<void> runCycle_();
  base::Future<void> runApply_();

  Hooks hooks_;
  std::unique_ptr<AppUpdateService> service_;
  std::optional<base::Future<void>> initialised_;
  base::Timer updateTimer_;
  bool timerStarted_ = false;
  quillon::ValueNotifier<int> revision_{0};
  quillon::ChangeNotifier setUp_;
  int appliesAsked_ = 0;
  std::optional<std::string> applyError_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
