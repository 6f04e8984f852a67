#include "editor/services/app_update/studio_app_updates.h"

#include <cstdlib>

#include "app/build_settings/table_data.h"
#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "base/json/json.h"
#include "editor/core/debug/debug_overrides.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/app_update/app_update_service.h"
#include "editor/services/app_update/app_update_wiring.h"
#include "editor/services/app_update/editor_build_info.h"
#include "editor/services/app_update/quit_for_update.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::editor {

StudioAppUpdates::StudioAppUpdates(Hooks hooks) : hooks_(std::move(hooks)) {
  if (!hooks_.create) hooks_.create = AppUpdateWiring::create;
}

StudioAppUpdates::~StudioAppUpdates() { alive_.end(); }

std::string StudioAppUpdates::storeManifestsBaseUrl(app::TableData& table) {
  if (const std::optional<std::string> overridden = debugOverride(kManifestsVariable)) return *overridden;
  try {
    return table.getValue<std::string>(app::TableKeys::storeManifestsBaseUrl).value_or("");
  } catch (const std::exception&) {
    return {};
  }
}

base::Future<void> StudioAppUpdates::init(std::string storeManifestsBaseUrl) {
  if (initialised_) return *initialised_;
  initialised_ = [](StudioAppUpdates* self, base::LifetimeToken alive,
                    std::string url) -> base::Future<void> {
    std::unique_ptr<AppUpdateService> service;
    std::exception_ptr failure;
    try {
      base::Future<std::unique_ptr<AppUpdateService>> creating = self->hooks_.create(std::move(url));
      service = co_await creating;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) printDiagnosticLine("[app-update] unavailable: " + base::exceptionText(failure));
    if (alive.ended()) co_return;
    self->service_ = std::move(service);
    self->setUp_.notifyListeners();
  }(this, alive_.token(), std::move(storeManifestsBaseUrl));
  return *initialised_;
}

void StudioAppUpdates::startCycle() {
  render::tovikAfterFrame([this, alive = alive_.token()] {
    if (alive.alive()) (void)runCycle_();
  });
}

base::Future<void> StudioAppUpdates::runCycle_() {
  const base::LifetimeToken alive = alive_.token();
  if (!initialised_) co_return;
  base::Future<void> ready = *initialised_;
  co_await ready;
  if (alive.ended() || !service_) co_return;
  try {
    base::Future<void> healthy = service_->reportHealthy();
    co_await healthy;
  } catch (...) {
    printDiagnosticLine("[app-update] the health report failed: " +
                        base::exceptionText(std::current_exception()));
  }
  if (alive.ended()) co_return;
  base::Future<void> checked = service_->checkForUpdate();
  if (!timerStarted_) {
    timerStarted_ = true;
    updateTimer_ = base::Timer::periodic(kCycle, [this] { (void)service_->checkIfDue(); });
  }
  co_await checked;
}

void StudioAppUpdates::apply() {
  ++appliesAsked_;
  (void)runApply_();
}

base::Future<void> StudioAppUpdates::runApply_() {
  const base::LifetimeToken alive = alive_.token();
  std::exception_ptr failure;
  try {
    if (hooks_.disposeGit) {
      base::Future<void> disposed = hooks_.disposeGit();
      co_await disposed;
    }
  } catch (...) {
    printDiagnosticLine("[app-update] the git engine did not stop: " +
                        base::exceptionText(std::current_exception()));
  }
  if (alive.ended()) co_return;
  try {
    if (service_) {
      base::Future<void> applied = service_->applyNow();
      co_await applied;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) co_return;
  // Quitting with no helper started would close the studio for nothing.
  if (failure) {
    applyError_ = base::exceptionText(failure);
    printDiagnosticLine("[app-update] the update was not applied: " + *applyError_);
    co_return;
  }
  base::Future<void> quitting = quitForUpdate(hooks_.windowMessenger, hooks_.requiredExit);
  co_await quitting;
}

base::Future<void> StudioAppUpdates::changeChannel(std::string channel) {
  if (channel == AppUpdateWiring::updateChannel()) co_return;
  base::Future<void> stored = AppUpdateWiring::setUpdateChannel(channel);
  co_await stored;
  revision_.setValue(revision_.value() + 1);
  if (service_) {
    base::Future<void> changed = service_->channelChanged();
    co_await changed;
  }
}

std::string StudioAppUpdates::report() const {
  const EditorBuildInfo info = EditorBuildInfo::read();
  base::Json answer = base::Json::object();
  answer["available"] = service_ != nullptr;
  answer["channel"] = info.channel;
  answer["build"] = info.build ? base::Json(*info.build) : base::Json();
  answer["revision"] = info.revision ? base::Json(*info.revision) : base::Json();
  answer["contentSource"] = info.devCheckout ? "checkout" : info.revision ? "revision" : "bundle";
  answer["status"] = app::update::nameOf(service_ ? service_->status() : app::update::AppUpdateStatus::idle);
  const auto refusal = service_ ? service_->refusal() : std::nullopt;
  answer["refusal"] = refusal ? app::update::nameOf(*refusal) : "";
  const auto& prepared = service_ ? service_->prepared() : std::optional<app::update::PreparedUpdate>();
  answer["updateBuild"] = prepared ? std::to_string(prepared->updateBuild) : "";
  answer["checked"] = service_ && service_->schedule().lastCheck().has_value();
  answer["channelRevision"] = revision_.value();
  answer["appliesAsked"] = appliesAsked_;
  answer["applyError"] = applyError_ ? base::Json(*applyError_) : base::Json();
  return base::writeCompactJson(answer);
}

}  // namespace tovik::editor
