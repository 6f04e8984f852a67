/*
 * Drives the builds view of a project: which configurations are chosen, what state they are in,
 * what blocks publishing, and the starting and downloading of builds. The state comes from the
 * builds controller, the transfers and the project sync; changes in the first two arrive in
 * buildsChanged_, which refreshes readiness when a build ends. Actions such as start and
 * publishContent store their outcome, notify, and finish with refreshReadiness. Coroutines take a
 * token from alive_ and test it after waiting, because the session may be destroyed meanwhile.
 */
#include "editor/services/project_builds_session.h"

#include <algorithm>
#include <cmath>

#include "base/loop/event_loop.h"
#include "editor/core/project/diagnostic_print.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/account_model/builds_controller.h"

namespace tovik::editor {
namespace {

using platform::BuildReadiness;
using platform::ProjectBuild;
using platform::ProjectBuildReadiness;
using platform::ProjectBuildStatus;

bool unfinished(const ProjectBuild& build) {
  return build.status == ProjectBuildStatus::queued || build.status == ProjectBuildStatus::running;
}

std::optional<std::string> revisionTextOf(const std::optional<ProjectBuild>& build) {
  if (!build || !build->revision) return std::nullopt;
  return std::to_string(*build->revision);
}

// Not a coroutine, so the timer already runs when this returns, before anyone awaits the result.
// The future has to be taken first because the promise is then moved into the callback.
base::Future<void> pauseFor(std::chrono::milliseconds duration) {
  base::Promise<void> promise;
  base::Future<void> ended = promise.future();
  (void)base::EventLoop::current().startTimer(
      duration, [promise = std::move(promise)]() mutable { promise.setValue(); });
  return ended;
}

}  // namespace

ProjectBuildsSession::ProjectBuildsSession(PlatformProjectBuildsSync sync,
                                           platform::BuildsController& builds,
                                           platform::Transfers& transfers, SaveLocation saveLocation)
    : sync_(std::move(sync)), builds_(builds), transfers_(transfers), saveLocation_(std::move(saveLocation)) {
  buildsListening_ = builds_.addListener([this] { buildsChanged_(); });
  transfersListening_ = transfers_.addListener([this] { buildsChanged_(); });
}

// Marks the tokens held by suspended coroutines as ended, so that they return instead of touching
// members.
ProjectBuildsSession::~ProjectBuildsSession() { alive_.end(); }

void ProjectBuildsSession::dispose() {
  buildsListening_.reset();
  transfersListening_.reset();
  ChangeNotifier::dispose();
}

std::set<std::string> ProjectBuildsSession::unfinished_() const {
  std::set<std::string> tasks;
  for (const ProjectBuild& build : builds_.builds())
    if (unfinished(build)) tasks.insert(build.taskId);
  return tasks;
}

// Compares the tasks recorded by the last refreshReadiness with those unfinished now. With {a, b}
// recorded and {b} now, a has finished and a refresh starts; a newly added task alone starts none.
// A task that has left the list counts as finished too.
void ProjectBuildsSession::buildsChanged_() {
  notifyListeners();
  const std::set<std::string> now = unfinished_();
  const bool oneFinished = std::any_of(unfinishedTasks_.begin(), unfinishedTasks_.end(),
                                       [&](const std::string& task) { return !now.count(task); });
  // Without localizations there are no texts to build the checklist with. refreshing_ stops
  // notifications that arrive during a refresh from starting a second one.
  if (!oneFinished || !localizations_ || refreshing_) return;
  refreshing_ = true;
  (void)refreshAfterABuild_();
}

// The caller discards the future, so a failure has to be caught and printed here. refreshing_ is
// cleared after success and failure alike; otherwise no later build could trigger a refresh.
base::Future<void> ProjectBuildsSession::refreshAfterABuild_() {
  const base::LifetimeToken alive = alive_.token();
  try {
    base::Future<void> refreshed = refreshReadiness(localizations_);
    co_await refreshed;
  } catch (const std::exception& error) {
    printDiagnosticLine(std::string("[builds] the readiness could not be refreshed: ") + error.what());
  }
  if (alive.alive()) refreshing_ = false;
}

base::Future<void> ProjectBuildsSession::open(Localizations localizations) {
  localizations_ = localizations;
  // Reopening keeps an existing choice. The first time, the configuration selected in the sync
  // wins over the first one in the manifest.
  if (chosen_.empty()) {
    const std::optional<project::ProjectManifest> manifest = sync_.manifest();
    const std::optional<std::string> selected = sync_.selectedConfigurationName();
    if (selected)
      chosen_.push_back(*selected);
    else if (manifest && !manifest->configurations.empty())
      chosen_.push_back(manifest->configurations.front().name);
  }
  base::Future<void> loaded = builds_.load();
  co_await loaded;
  base::Future<void> refreshed = refreshReadiness(localizations);
  co_await refreshed;
}

base::Future<void> ProjectBuildsSession::refreshReadiness(Localizations localizations) {
  localizations_ = localizations;
  // Recorded before the first await, so a build that finishes while this runs still differs from
  // the record at a later notification.
  unfinishedTasks_ = unfinished_();
  const base::LifetimeToken alive = alive_.token();
  const std::optional<project::ProjectManifest> manifest = sync_.manifest();
  if (!manifest) co_return;
  // Walks a local copy of the manifest, which stays valid across the awaits. Configurations are
  // asked one after another, and each answer is stored as it arrives.
  for (const project::BuildConfiguration& configuration : manifest->configurations) {
    base::Future<ProjectBuildReadiness> asked = builds_.readinessFor(configuration.name);
    ProjectBuildReadiness readiness = co_await asked;
    if (alive.ended()) co_return;
    readiness_[configuration.name] = std::move(readiness);
  }
  // Leaves the checklist as it was and sends no notification.
  if (manifest->configurations.empty()) co_return;
  if (!manifest->domains.empty()) {
    base::Future<void> owner = sync_.refreshOwner();
    co_await owner;
    base::Future<void> domains = sync_.refreshServedDomains();
    co_await domains;
  }
  base::Future<std::optional<analysis::RuntimeStamp>> stamped = sync_.restampRuntimeRequirement();
  std::optional<analysis::RuntimeStamp> stamp = co_await stamped;
  const PrePublishContext context{std::move(stamp), sync_.manifest()};
  if (alive.ended()) co_return;
  // Going through replacing keeps the consents whose check ids are unchanged; assigning the new
  // checklist directly would ask the user again after every refresh.
  checklist_ =
      checklist_.replacing(PrePublishChecklist::from(context, prePublishInspections(localizations)).checks());
  notifyListeners();
}

// Starts the chosen configurations in turn, and one that fails does not stop the rest. If the
// first starts and the second fails, actionError_ describes the second while the revision of the
// first is selected.
base::Future<void> ProjectBuildsSession::start(Localizations localizations) {
  localizations_ = localizations;
  if (chosen_.empty()) co_return;
  const base::LifetimeToken alive = alive_.token();
  std::optional<std::string> failure;
  std::optional<ProjectBuild> first;
  // Iterates over a copy because toggleConfiguration can change chosen_ while a start is awaited,
  // which would invalidate the iterators.
  for (const std::string& name : std::vector<std::string>(chosen_)) {
    base::Future<std::optional<ProjectBuild>> started = builds_.start(name);
    const std::optional<ProjectBuild> build = co_await started;
    if (alive.ended()) co_return;
    if (!build)
      failure = describeFailure(builds_.error());
    else if (!first)
      first = build;
  }
  // Assigned even when empty, so a fully successful run clears an earlier error.
  actionError_ = failure;
  if (first) selectedRevision_ = revisionTextOf(first);
  notifyListeners();
  base::Future<void> refreshed = refreshReadiness(localizations);
  co_await refreshed;
}

base::Future<void> ProjectBuildsSession::publishContent(Localizations localizations) {
  localizations_ = localizations;
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::optional<ProjectBuild>> published = builds_.publishContent();
  const std::optional<ProjectBuild> build = co_await published;
  if (alive.ended()) co_return;
  if (build) {
    actionError_.reset();
    selectedRevision_ = revisionTextOf(build);
  } else {
    // The selected revision stays as it was when publishing fails.
    actionError_ = describeFailure(builds_.error());
  }
  notifyListeners();
  base::Future<void> refreshed = refreshReadiness(localizations);
  co_await refreshed;
}

base::Future<void> ProjectBuildsSession::addStoreConfiguration(Localizations localizations) {
  localizations_ = localizations;
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::optional<std::string>> adding = sync_.addStoreConfiguration();
  const std::optional<std::string> name = co_await adding;
  if (!name || alive.ended()) co_return;
  storeConfigurationAdded_ = name;
  // The name may already be chosen; a duplicate would make start() build it twice.
  if (std::find(chosen_.begin(), chosen_.end(), *name) == chosen_.end()) chosen_.push_back(*name);
  notifyListeners();
  base::Future<void> refreshed = refreshReadiness(localizations);
  co_await refreshed;
}

// Asks for a place first, so a cancelled choice returns false before a transfer is registered. An
// exception from saving reaches the caller, but after the transfer is marked failed and listeners
// are told. If the session has ended by then, the exception is dropped and the result is false.
base::Future<bool> ProjectBuildsSession::download(ProjectBuild build) {
  base::Future<std::optional<std::string>> asked = saveLocation_(builds_.artifactFileNameFor(build));
  const std::optional<std::string> place = co_await asked;
  if (!place) co_return false;
  const base::LifetimeToken alive = alive_.token();
  transfers_.start(build.taskId);
  notifyListeners();
  platform::Transfers* transfers = &transfers_;
  const std::string taskId = build.taskId;
  bool saved = false;
  std::exception_ptr failure;
  try {
    // The progress callback captures no session pointer: it holds the token, the task id and the
    // address of the transfers, and does nothing once the token has ended.
    base::Future<bool> saving = builds_.saveArtifactTo(
        build, *place, [alive, transfers, taskId](std::int64_t done, std::optional<std::int64_t> total) {
          if (alive.alive()) transfers->update(taskId, done, total);
        });
    saved = co_await saving;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) co_return saved;
  if (saved) {
    transfers_.done(taskId);
    // Recorded after a completed save, so savedPathOf never names a file whose download failed.
    savedPaths_[taskId] = *place;
  } else {
    transfers_.failed(taskId);
  }
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
  co_return saved;
}

void ProjectBuildsSession::consent(const std::string& checkId, bool consented) {
  checklist_ = checklist_.withConsent(checkId, consented);
  notifyListeners();
}

void ProjectBuildsSession::toggleConfiguration(const std::string& name) {
  const auto found = std::find(chosen_.begin(), chosen_.end(), name);
  if (found == chosen_.end()) {
    chosen_.push_back(name);
  } else {
    // Removing the last choice is refused without a notification, since start() does nothing with
    // an empty list.
    if (chosen_.size() == 1) return;  // something stays chosen
    chosen_.erase(found);
  }
  notifyListeners();
}

// At most one revision is selected; choosing it again clears the selection.
void ProjectBuildsSession::toggleRevision(const std::string& revision) {
  if (selectedRevision_ == revision)
    selectedRevision_.reset();
  else
    selectedRevision_ = revision;
  notifyListeners();
}

void ProjectBuildsSession::setFilter(std::optional<std::string> filter) {
  // Setting the same filter again does not notify.
  if (filter_ == filter) return;
  filter_ = std::move(filter);
  notifyListeners();
}

void ProjectBuildsSession::clearSelectedRevision() {
  if (!selectedRevision_) return;
  selectedRevision_.reset();
  notifyListeners();
}

base::Future<void> ProjectBuildsSession::recheckDomains() {
  // A second call during a check returns at once, so checks do not overlap.
  if (checking_) co_return;
  checking_ = true;
  notifyListeners();
  const base::LifetimeToken alive = alive_.token();
  // The pause runs alongside the refresh, so checking_ stays true for the longer of the two and a
  // quick answer does not make the indicator flicker.
  base::Future<void> pause = pauseFor(kRecheckIndicator);
  std::exception_ptr failure;
  try {
    base::Future<void> refreshed = sync_.refreshServedDomains();
    co_await refreshed;
  } catch (...) {
    // Kept until after the pause, because co_await is not allowed in a handler and checking_ must
    // be cleared before the error goes on to the caller.
    failure = std::current_exception();
  }
  co_await pause;
  if (alive.ended()) co_return;
  checking_ = false;
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
}

void ProjectBuildsSession::toggleWindowSize() {
  maximized_ = !maximized_;
  notifyListeners();
}

std::vector<ProjectBuild> ProjectBuildsSession::visible() const {
  std::vector<ProjectBuild> shown;
  for (const ProjectBuild& build : builds_.builds())
    if (!filter_ || build.configurationName == *filter_) shown.push_back(build);
  return shown;
}

std::vector<ProjectBuild> ProjectBuildsSession::buildsOf(const std::string& revision) const {
  std::vector<ProjectBuild> matching;
  // A build without a revision counts as the empty string, so buildsOf("") returns those. Going
  // through visible() means the filter applies here as well.
  for (const ProjectBuild& build : visible())
    if ((build.revision ? std::to_string(*build.revision) : std::string()) == revision)
      matching.push_back(build);
  return matching;
}

std::optional<ProjectBuildReadiness> ProjectBuildsSession::readinessOf(
    const std::string& configuration) const {
  const auto found = readiness_.find(configuration);
  if (found == readiness_.end()) return std::nullopt;
  return found->second;
}

// Looks at the whole build list, so a filter that hides a running build does not change the
// answer.
bool ProjectBuildsSession::isBuilding(const std::string& configuration) const {
  return std::any_of(builds_.builds().begin(), builds_.builds().end(), [&](const ProjectBuild& build) {
    return build.configurationName == configuration && unfinished(build);
  });
}

std::optional<ProjectBuildReadiness> ProjectBuildsSession::readiness() const {
  return overallReadiness(chosen_, readiness_);
}

std::string ProjectBuildsSession::readinessName() const {
  // The build list is checked first because the stored readiness is as old as the last refresh and
  // may not know of a build just started.
  if (std::any_of(chosen_.begin(), chosen_.end(), [&](const std::string& name) { return isBuilding(name); }))
    return "building";
  return stateNameOf(readiness());
}

std::optional<std::string> ProjectBuildsSession::savedPathOf(const std::string& taskId) const {
  const auto found = savedPaths_.find(taskId);
  if (found == savedPaths_.end()) return std::nullopt;
  return found->second;
}

bool ProjectBuildsSession::downloadFailedFor(const std::string& taskId) const {
  const auto progress = transfers_.progressOf(taskId);
  return progress && progress->phase == platform::TransferPhase::failed;
}

std::optional<int> ProjectBuildsSession::percentFor(const std::string& taskId) const {
  const auto progress = transfers_.progressOf(taskId);
  // A failed transfer has no percentage, even if part of the file arrived.
  if (!progress || progress->phase == platform::TransferPhase::failed) return std::nullopt;
  return percentOf(progress->done, progress->total);
}

// An unknown or zero total gives no percentage, which also avoids dividing by zero. 50 of 200
// gives 25, 1 of 8 gives 12.5 and rounds to 13, and 250 of 200 is capped at 100.
std::optional<int> ProjectBuildsSession::percentOf(std::int64_t done, std::optional<std::int64_t> total) {
  if (!total || *total < 1) return std::nullopt;
  const double share = std::min(1.0, static_cast<double>(done) / static_cast<double>(*total));
  return static_cast<int>(std::lround(share * 100));
}

std::string ProjectBuildsSession::stateNameOf(const std::optional<ProjectBuildReadiness>& readiness) {
  if (!readiness) return "unknown";
  switch (readiness->state) {
    case BuildReadiness::dirty:
      return "dirty";
    case BuildReadiness::building:
      return "building";
    case BuildReadiness::built:
      return "built";
    case BuildReadiness::synced:
      return "synced";
    case BuildReadiness::notLinked:
      return "notLinked";
  }
  return "unknown";
}

// Reduces the chosen configurations to the one readiness that matters most. Names without a stored
// readiness are skipped, and none at all gives nothing. The entries point into the caller's map,
// and the result is a copy.
std::optional<ProjectBuildReadiness> ProjectBuildsSession::overallReadiness(
    const std::vector<std::string>& chosen, const std::map<std::string, ProjectBuildReadiness>& map) {
  std::vector<const ProjectBuildReadiness*> entries;
  for (const std::string& name : chosen)
    if (const auto found = map.find(name); found != map.end()) entries.push_back(&found->second);
  if (entries.empty()) return std::nullopt;
  const auto firstIn = [&](BuildReadiness state) -> const ProjectBuildReadiness* {
    for (const ProjectBuildReadiness* entry : entries)
      if (entry->state == state) return entry;
    return nullptr;
  };
  // The order of this list is the priority: with one configuration built, one building and one
  // dirty, the dirty one is returned.
  for (BuildReadiness state : {BuildReadiness::notLinked, BuildReadiness::dirty, BuildReadiness::building})
    if (const ProjectBuildReadiness* found = firstIn(state)) return *found;
  const bool allBuilt = std::all_of(entries.begin(), entries.end(), [](const ProjectBuildReadiness* entry) {
    return entry->state == BuildReadiness::built;
  });
  // Built is reported when it holds for every entry; a mix of built and synced comes out as synced
  // below.
  if (allBuilt) return *entries.front();
  if (const ProjectBuildReadiness* synced = firstIn(BuildReadiness::synced)) return *synced;
  return *entries.front();
}

// Rethrows the stored exception to sort it by type. For a platform error the first usable text
// wins: detail, title, the first non-empty listed error, code, then the status. With an empty
// detail, no title and the errors "" and "bad icon", the result is "bad icon".
std::optional<std::string> ProjectBuildsSession::describeFailure(std::exception_ptr error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const platform::PlatformApiException& problem) {
    for (const std::optional<std::string>& text : {problem.detail, problem.title})
      if (text && !text->empty()) return *text;
    for (const std::string& each : problem.errors)
      if (!each.empty()) return each;
    if (problem.code) return *problem.code;
    return "HTTP " + std::to_string(problem.status);
  } catch (const std::exception& other) {
    return std::string(other.what());
  } catch (...) {
    return std::string("unknown error");
  }
}

}  // namespace tovik::editor
