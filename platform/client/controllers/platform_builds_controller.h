/*
 * Holds build state in memory and hands it out through const getters, while the operations that
 * may have to wait return futures. Those waits are tied to one shared `Life`: a `Ticket` taken
 * before a wait tells afterwards, through `stale()`, whether the answer still belongs to the
 * project on show. Watching a build carries the task id and such a ticket from check to check,
 * paced by a single debouncer.
 */
#pragma once

#include <chrono>
#include <map>
#include <memory>

#include "app/debounce/debouncer.h"
#include "base/async/future.h"
#include "platform/client/account_model/build_records.h"
#include "platform/client/account_model/builds_controller.h"
#include "platform/client/api/artifact_download.h"
#include "quillon/foundation/change_notifier.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {

// These types appear below just as references or inside `shared_ptr`, so a declaration is enough
// here; code that calls into them has to include their full headers.
class PlatformApiException;
class PlatformSyncService;
class TovikPlatformClient;
struct BuildTask;

// The cloud builds of the open project: its history, builds started here and watched until they
// end, content publication, each configuration's readiness and artifact downloads. `load` and
// `clear` start a new generation; a change of the project root clears and reloads.
// survives-wait(this): made once, as the studio attaches its first project, and kept for the studio's whole run.
class PlatformBuildsController final : public BuildsController {
 public:
  static constexpr std::chrono::seconds kWatchInterval{3};
  // Half an hour, which is 600 intervals of `kWatchInterval`.
  static constexpr std::chrono::seconds kWatchTimeLimit{1800};

  PlatformBuildsController(std::shared_ptr<TovikPlatformClient> client, std::shared_ptr<PlatformSyncService> sync,
                           quillon::Listenable& projectRoot, std::shared_ptr<base::HttpClient> downloads);
  ~PlatformBuildsController() override;

  // Returns a reference to the live list, not a copy. Code that waits between reading and using it
  // should copy what it needs, since the contents can change meanwhile.
  const std::vector<ProjectBuild>& builds() const override { return builds_; }
  bool loading() const override { return loading_; }
  bool busy() const override { return busy_; }
  bool historyUnavailable() const override { return historyUnavailable_; }
  std::exception_ptr error() const override { return error_; }
  std::optional<std::string> errorText() const override;
  BuildsAccess access() const override { return access_; }
  std::int64_t publicationLimit() const override { return publicationLimit_; }
  std::int64_t publicationsUsed() const override { return publicationsUsed_; }
  // There is no separate flag to keep in step: the answer is the debouncer's own state.
  bool watching() const override { return watchScheduler_.isActive(); }

  base::Future<void> load() override;
  void clear() override;
  base::Future<std::optional<ProjectBuild>> start(std::string configurationName) override;
  base::Future<std::optional<ProjectBuild>> publishContent() override;
  base::Future<ProjectBuildReadiness> readinessFor(std::string configurationName) override;
  base::Future<std::optional<std::string>> artifactUrl(ProjectBuild build);
  base::Future<bool> saveArtifactTo(ProjectBuild build, std::string path, DownloadProgress onProgress) override;
  std::string artifactFileNameFor(const ProjectBuild& build) const override;
  bool canPublishContent() const override;
  void dispose();

  // The project, revision, configuration and target joined by ":", and "#" + attempts when not 0.
  static std::string idempotencyKey(const std::string& projectId, const std::string& revisionId,
                                    const std::string& configurationName, const std::string& target, int attempts);
  static BuildsAccess accessFrom(const PlatformApiException& problem, BuildsAccess current);

 private:
  // Kept apart from the controller and shared, so that a ticket can still read `disposed` after
  // the controller itself is gone.
  struct Life {
    int generation = 0;
    bool disposed = false;
  };
  // Remembers the generation at which the work began. A ticket taken at generation 4 turns stale
  // once the shared counter reaches 5, and disposal makes it stale whatever the numbers say.
  struct Ticket {
    std::shared_ptr<Life> life;
    int generation = 0;
    bool stale() const { return life->disposed || life->generation != generation; }
  };
  Ticket ticket_() const { return {life_, life_->generation}; }
  void notify_();
  void recordProblem_(const PlatformApiException& problem);
  ProjectBuild toBuild_(const BuildTask& task) const;
  base::Future<std::optional<ProjectBuild>> begin_(std::string configurationName, std::string target,
                                                   bool countAttempts, bool rememberName);
  // The id and the ticket are taken by value, so work that outlasts the caller does not lean on
  // the caller's variables.
  void startWatching_(std::string taskId, Ticket ticket);
  base::Future<void> check_(std::string taskId, Ticket ticket);

  std::shared_ptr<TovikPlatformClient> client_;
  std::shared_ptr<PlatformSyncService> sync_;
  std::shared_ptr<base::HttpClient> downloads_;
  quillon::ListenerHandle projectRootListening_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  std::vector<ProjectBuild> builds_;
  bool loading_ = false, busy_ = false, historyUnavailable_ = false;
  std::exception_ptr error_;
  BuildsAccess access_ = BuildsAccess::ok;
  std::int64_t publicationLimit_ = 0, publicationsUsed_ = 0;
  std::map<std::string, std::string> startedNames_;
  app::Debouncer watchScheduler_{kWatchInterval};
  base::TimePoint watchDeadline_;
};

}  // namespace tovik::platform
