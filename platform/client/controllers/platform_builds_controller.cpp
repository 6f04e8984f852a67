/*
 * Starts builds and content publications for the linked project, keeps the list of its builds and
 * follows the latest started one until it ends. The sync service supplies the project, the
 * revision and the configurations, while the client's builds API takes new tasks and reports on
 * them. Raw tasks pass through `toBuild_` before they reach `builds_`, and `readinessFor` judges a
 * configuration from that list. `load`, `clear`, `begin_` and `check_` share a generation counter:
 * each takes or is handed a ticket, or moves the counter on, and awaited results are dropped once
 * the ticket is stale. Failures end up in `error_` and `access_` for listeners to read.
 */
#include "platform/client/controllers/platform_builds_controller.h"

#include "base/loop/event_loop.h"
#include "platform/client/account_model/platform_sync_service.h"
#include "platform/client/account_model/publication_records.h"
#include "platform/client/api/builds_api.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/wire_reading.h"

namespace tovik::platform {
namespace {

// A status text other than the three named ones counts as failed, which `check_` treats as final,
// so an unfamiliar status ends the watch.
ProjectBuildStatus statusOf(const std::string& status) {
  if (status == "queued") return ProjectBuildStatus::queued;
  if (status == "running") return ProjectBuildStatus::running;
  if (status == "succeeded") return ProjectBuildStatus::succeeded;
  return ProjectBuildStatus::failed;
}

std::optional<WallTime> timeOf(const std::optional<std::string>& text) {
  return text ? parseIsoDateTime(*text) : std::nullopt;
}

// Picks the first configuration, in the sync service's order, that is neither for the web nor a
// brandkit. `publishContent` and `canPublishContent` both ask here, so the two agree on whether
// content can go out.
std::optional<SyncBuildConfiguration> anyAppConfiguration(const PlatformSyncService& sync) {
  for (const SyncBuildConfiguration& each : sync.configurations())
    if (each.target != "web" && each.kind != "brandkit") return each;
  return std::nullopt;
}

}  // namespace

PlatformBuildsController::PlatformBuildsController(std::shared_ptr<TovikPlatformClient> client,
                                                   std::shared_ptr<PlatformSyncService> sync,
                                                   quillon::Listenable& projectRoot,
                                                   std::shared_ptr<base::HttpClient> downloads)
    : client_(std::move(client)),
      sync_(std::move(sync)),
      downloads_(std::move(downloads)),
      watchDeadline_(base::EventLoop::current().now()) {
  // A new project root makes the old builds meaningless, so they are cleared at once and the
  // history is fetched again. The callback holds `this`, which is why `dispose` drops the
  // registration.
  projectRootListening_ = projectRoot.addListener([this] {
    clear();
    (void)load();
  });
}

PlatformBuildsController::~PlatformBuildsController() {
  // Coroutines still waiting on a request hold the shared life state, so the flag set here reaches
  // them after the controller is gone.
  life_->disposed = true;
  watchScheduler_.cancel();
}

void PlatformBuildsController::notify_() {
  if (!life_->disposed) notifyListeners();
}

std::optional<std::string> PlatformBuildsController::errorText() const {
  if (!error_) return std::nullopt;
  // The type of a stored exception can only be learned by rethrowing it. Platform problems come
  // first so that their own text is used.
  try {
    std::rethrow_exception(error_);
  } catch (const PlatformApiException& problem) {
    return problem.toString();
  } catch (const std::exception& other) {
    return std::string(other.what());
  } catch (...) {
    return std::string("unknown error");
  }
}

// A named code outranks the HTTP status. A 403 with `publication_limit_reached` gives
// publicationLimitReached, a 403 without a code gives forbidden, and a 403 with some other code
// leaves the current access as it was.
BuildsAccess PlatformBuildsController::accessFrom(const PlatformApiException& problem, BuildsAccess current) {
  if (problem.code == "subscription_required") return BuildsAccess::subscriptionRequired;
  if (problem.code == "publication_limit_reached") return BuildsAccess::publicationLimitReached;
  if (problem.code) return current;
  if (problem.status == 401) return BuildsAccess::signedOut;
  if (problem.status == 403) return BuildsAccess::forbidden;
  return current;
}

void PlatformBuildsController::recordProblem_(const PlatformApiException& problem) {
  access_ = accessFrom(problem, access_);
  // The two counters change only for this code, and a number absent from the reply is stored as 0.
  if (problem.code == "publication_limit_reached") {
    publicationLimit_ = problem.limit.value_or(0);
    publicationsUsed_ = problem.used.value_or(0);
  }
}

// The key is the same for the same inputs, and the attempt count sets a deliberate rebuild apart.
// Project p1, revision r7, configuration main and target ios give `p1:r7:main:ios` at first and
// `p1:r7:main:ios#2` when two builds already exist.
std::string PlatformBuildsController::idempotencyKey(const std::string& projectId,
                                                     const std::string& revisionId,
                                                     const std::string& configurationName,
                                                     const std::string& target, int attempts) {
  std::string key = projectId + ":" + revisionId + ":" + configurationName + ":" + target;
  if (attempts != 0) key += "#" + std::to_string(attempts);
  return key;
}

ProjectBuild PlatformBuildsController::toBuild_(const BuildTask& task) const {
  ProjectBuild build;
  build.taskId = task.taskId;
  build.status = statusOf(task.status);
  if (task.configurationName) {
    build.configurationName = *task.configurationName;
  } else if (const auto remembered = startedNames_.find(task.taskId); remembered != startedNames_.end()) {
    build.configurationName = remembered->second;
  }
  build.target = task.target.value_or("");
  build.revisionId = task.revisionId;
  build.revision = task.revision;
  build.errorCode = task.errorCode;
  build.errorMessage = task.errorMessage;
  build.createdAt = timeOf(task.createdAt);
  build.startedAt = timeOf(task.startedAt);
  build.finishedAt = timeOf(task.finishedAt);
  return build;
}

base::Future<void> PlatformBuildsController::load() {
  const std::optional<std::string> projectId = sync_->linkedProjectId();
  if (!projectId) {
    clear();
    co_return;
  }
  // The generation must move before the ticket is taken, or this load would count as stale itself.
  // The move also makes earlier loads and a running watch stale.
  ++life_->generation;
  const Ticket ticket = ticket_();
  loading_ = true;
  error_ = nullptr;
  notify_();
  try {
    base::Future<BuildsPage> fetched = client_->builds().history(*projectId);
    const BuildsPage page = co_await fetched;
    if (ticket.stale()) co_return;
    builds_.clear();
    for (const BuildTask& task : page.items) builds_.push_back(toBuild_(task));
    historyUnavailable_ = false;
    access_ = BuildsAccess::ok;
  } catch (const PlatformApiException& problem) {
    if (ticket.stale()) co_return;
    recordProblem_(problem);
    // A 404 is reported as an unavailable history and not as an error. The builds already listed
    // stay in place on any failure.
    historyUnavailable_ = problem.status == 404;
    if (problem.status != 404) error_ = std::current_exception();
  } catch (...) {
    if (ticket.stale()) co_return;
    error_ = std::current_exception();
  }
  if (ticket.stale()) co_return;
  loading_ = false;
  notify_();
}

void PlatformBuildsController::clear() {
  // Moving the generation keeps replies still under way from filling the emptied list again.
  // `startedNames_` is left alone.
  ++life_->generation;
  watchScheduler_.cancel();
  builds_.clear();
  error_ = nullptr;
  loading_ = busy_ = historyUnavailable_ = false;
  access_ = BuildsAccess::ok;
  notify_();
}

// Without a linked project or a configuration of that name the result is empty at once, and
// neither `busy_` nor `error_` is touched.
base::Future<std::optional<ProjectBuild>> PlatformBuildsController::start(std::string configurationName) {
  const auto configuration = sync_->configurationNamed(configurationName);
  if (!sync_->linkedProjectId() || !configuration)
    return base::makeReadyFuture(std::optional<ProjectBuild>());
  return begin_(configuration->name, configuration->target, true, true);
}

base::Future<std::optional<ProjectBuild>> PlatformBuildsController::publishContent() {
  const auto configuration = anyAppConfiguration(*sync_);
  if (!sync_->linkedProjectId() || !configuration)
    return base::makeReadyFuture(std::optional<ProjectBuild>());
  // Content goes out under the borrowed configuration's name but with its own target. Attempts are
  // not counted, so publishing the same revision again sends the same key, and the name is not
  // remembered for the task.
  return begin_(configuration->name, "app_content", false, false);
}

bool PlatformBuildsController::canPublishContent() const { return anyAppConfiguration(*sync_).has_value(); }

base::Future<std::optional<ProjectBuild>> PlatformBuildsController::begin_(std::string configurationName,
                                                                           std::string target,
                                                                           bool countAttempts,
                                                                           bool rememberName) {
  const std::string projectId = sync_->linkedProjectId().value_or("");
  const Ticket ticket = ticket_();
  busy_ = true;
  error_ = nullptr;
  notify_();
  std::optional<ProjectBuild> started;
  std::exception_ptr passedOn;
  try {
    base::Future<std::optional<std::string>> ensured = sync_->ensureRevision();
    const std::optional<std::string> revisionId = co_await ensured;
    // With no revision nothing is enqueued, and the caller gets an empty result without an error.
    if (revisionId && !ticket.stale()) {
      int attempts = 0;
      if (countAttempts) {
        base::Future<ProjectBuildReadiness> readiness = readinessFor(configurationName);
        // The count covers builds of this revision and configuration in any state, so a retry
        // after a failure gets a new key.
        attempts = (co_await readiness).attempts;
      }
      base::Future<BuildTask> enqueued = client_->builds().enqueue(
          {configurationName, idempotencyKey(projectId, *revisionId, configurationName, target, attempts),
           projectId, *revisionId, target});
      const BuildTask task = co_await enqueued;
      if (!ticket.stale()) {
        sync_->publishBuildTask(task);
        // This must come before `toBuild_`, which looks the name up when the task carries none.
        if (rememberName) startedNames_[task.taskId] = configurationName;
        const ProjectBuild build = toBuild_(task);
        // The new build goes to the front, and an entry with the same task id is left out, so a
        // task the server hands back again is not listed twice.
        std::vector<ProjectBuild> reordered{build};
        for (const ProjectBuild& each : builds_)
          if (each.taskId != build.taskId) reordered.push_back(each);
        builds_ = std::move(reordered);
        notify_();
        startWatching_(build.taskId, ticket);
        started = build;
      }
    }
  } catch (const PlatformApiException& problem) {
    if (!ticket.stale()) {
      error_ = std::current_exception();
      recordProblem_(problem);
    }
  } catch (...) {
    // Held back rather than thrown here, so that `busy_` is cleared and listeners are told before
    // the caller sees the failure.
    passedOn = std::current_exception();
  }
  // After a `clear`, `busy_` may already belong to a newer operation, so a stale one must not
  // touch it.
  if (!ticket.stale()) {
    busy_ = false;
    notify_();
  }
  if (passedOn) std::rethrow_exception(passedOn);
  co_return started;
}

// Works out the state in steps: the default without a project, dirty while changes are unsynced or
// no revision exists, then synced, building or built according to the listed builds. It relies on
// `builds_` as last loaded and does not fetch the history.
base::Future<ProjectBuildReadiness> PlatformBuildsController::readinessFor(std::string configurationName) {
  ProjectBuildReadiness readiness;
  if (!sync_->linkedProjectId()) co_return readiness;
  base::Future<bool> changed = sync_->hasUnsyncedChanges();
  const bool unsynced = co_await changed;
  base::Future<std::optional<std::string>> synced = sync_->syncedRevisionId();
  const std::optional<std::string> revisionId = co_await synced;
  readiness.state = BuildReadiness::dirty;
  readiness.revisionId = revisionId;
  if (unsynced || !revisionId) {
    if (!unsynced) readiness.revisionId.reset();
    co_return readiness;
  }
  base::Future<std::optional<std::string>> labelled = sync_->syncedRevisionLabel();
  readiness.revisionLabel = (co_await labelled).value_or(*revisionId);
  std::vector<ProjectBuild> matching;
  for (const ProjectBuild& each : builds_)
    if (each.revisionId == revisionId && each.configurationName == configurationName)
      matching.push_back(each);
  readiness.state = BuildReadiness::synced;
  readiness.attempts = static_cast<int>(matching.size());
  if (matching.empty()) co_return readiness;
  const auto first = [&](auto&& test) -> std::optional<ProjectBuild> {
    for (const ProjectBuild& each : matching)
      if (test(each)) return each;
    return std::nullopt;
  };
  // One success settles the matter, whatever else is listed. Builds that are failed, running and
  // succeeded give built with 3 attempts; failed and running give building with 2. If all failed,
  // the state stays synced and the first listed one is attached.
  if (auto built = first([](const ProjectBuild& b) { return b.status == ProjectBuildStatus::succeeded; })) {
    readiness.state = BuildReadiness::built;
    readiness.build = built;
  } else if (auto running = first([](const ProjectBuild& b) {
               return b.status == ProjectBuildStatus::queued || b.status == ProjectBuildStatus::running;
             })) {
    readiness.state = BuildReadiness::building;
    readiness.build = running;
  } else {
    readiness.build = matching.front();
  }
  co_return readiness;
}

void PlatformBuildsController::startWatching_(std::string taskId, Ticket ticket) {
  // The time limit is set once per started build; the later checks do not extend it.
  watchDeadline_ = base::EventLoop::current().now() + kWatchTimeLimit;
  watchScheduler_.run([this, taskId, ticket] {
    if (!ticket.stale()) (void)check_(taskId, ticket);
  });
}

base::Future<void> PlatformBuildsController::check_(std::string taskId, Ticket ticket) {
  if (ticket.stale()) co_return;
  try {
    base::Future<BuildTask> fetched = client_->builds().get(taskId);
    const BuildTask task = co_await fetched;
    if (ticket.stale()) co_return;
    sync_->publishBuildTask(task);
    const ProjectBuild build = toBuild_(task);
    // Only an entry already in the list is replaced; a task that is not there is not added.
    for (ProjectBuild& each : builds_)
      if (each.taskId == build.taskId) each = build;
    notify_();
    if (build.status == ProjectBuildStatus::succeeded || build.status == ProjectBuildStatus::failed) {
      watchScheduler_.cancel();
      // The finished build is followed by a full reload, which moves the generation and makes this
      // ticket stale, so the watch must end here.
      base::Future<void> reloaded = load();
      co_await reloaded;
      co_return;
    }
  } catch (const PlatformApiException&) {
    // Asked again at the next check.
  } catch (...) {
    // Any failure other than a platform problem ends the watch without setting `error_`.
    co_return;
  }
  // The limit is tested after the request, so at least one check is made even if the first comes
  // late.
  if (ticket.stale() || base::EventLoop::current().now() > watchDeadline_) co_return;
  watchScheduler_.run([this, taskId, ticket] {
    if (!ticket.stale()) (void)check_(taskId, ticket);
  });
}

// `toBuild_` does not keep the artifact reference, so the task is fetched again. A platform
// problem is recorded and gives an empty result, while other exceptions pass to the caller.
base::Future<std::optional<std::string>> PlatformBuildsController::artifactUrl(ProjectBuild build) {
  try {
    base::Future<BuildTask> fetched = client_->builds().get(build.taskId);
    co_return (co_await fetched).artifactRef;
  } catch (const PlatformApiException& problem) {
    error_ = std::current_exception();
    recordProblem_(problem);
  }
  notify_();
  co_return std::nullopt;
}

base::Future<bool> PlatformBuildsController::saveArtifactTo(ProjectBuild build, std::string path,
                                                            DownloadProgress onProgress) {
  base::Future<std::optional<std::string>> located = artifactUrl(build);
  const std::optional<std::string> url = co_await located;
  if (!url) co_return false;
  // The copy keeps the life state readable after the download even if the controller is gone by
  // then. Only disposal matters here: a change of project does not hide the failure.
  const std::shared_ptr<Life> life = life_;
  try {
    base::Future<void> saved = downloadArtifact(*downloads_, *url, path, std::move(onProgress));
    co_await saved;
    co_return true;
  } catch (...) {
    if (life->disposed) co_return false;
    error_ = std::current_exception();
  }
  notify_();
  co_return false;
}

// The configuration's own artifact kind wins, then the target decides: android without one gives
// `apk`, and an unlisted target serves as the kind itself. If the configuration no longer exists,
// the kind stays empty.
std::string PlatformBuildsController::artifactFileNameFor(const ProjectBuild& build) const {
  std::optional<std::string> kind;
  if (const auto configuration = sync_->configurationNamed(build.configurationName)) {
    if (configuration->artifact) {
      kind = configuration->artifact;
    } else if (configuration->target == "android") {
      kind = "apk";
    } else if (configuration->target == "ios") {
      kind = "ipa";
    } else if (configuration->target == "macos") {
      kind = "dmg";
    } else if (configuration->target == "web") {
      kind = "site";
    } else {
      kind = configuration->target;
    }
  }
  return artifactFileName(build.revision, sync_->projectSlug().value_or(""), build.target, kind);
}

void PlatformBuildsController::dispose() {
  // Set first, so that `notify_` is silent and waiting operations see the end before the listener
  // and the scheduler are let go.
  life_->disposed = true;
  projectRootListening_.reset();
  watchScheduler_.cancel();
  quillon::ChangeNotifier::dispose();
}

}  // namespace tovik::platform
