/*
 * Keeps an in-memory list of publications in step with the platform: it fetches the list page by
 * page, asks for takedowns and polls their tasks until they end, then fetches the list again. Work
 * that changes the list carries a `Ticket`, checked after a wait, so that an answer overtaken by a
 * newer `load` or by `clear` is dropped. A takedown runs from `unpublish` through `watchTakedown_`
 * and repeated `checkTakedown_` calls to `finishTakedown_`, which ends in `load`. Downloads stand
 * apart: they look up the build task of one package and save the file it refers to.
 */
#include "platform/client/controllers/platform_publications_controller.h"

#include "base/loop/event_loop.h"
#include "platform/client/api/builds_api.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/publications_api.h"
#include "platform/client/api/tovik_hosting.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/wire_reading.h"

namespace tovik::platform {
namespace {

// An absent text equals none of the three words, so it gives no reason, just as an unknown word
// does.
std::optional<UnpublishedReason> reasonOf(const std::optional<std::string>& text) {
  if (text == "manual") return UnpublishedReason::manual;
  if (text == "billing") return UnpublishedReason::billing;
  if (text == "deleted") return UnpublishedReason::deleted;
  return std::nullopt;
}

}  // namespace

// The deadline set here is just a starting value; `watchTakedown_` sets the real one before the
// first check is scheduled.
PlatformPublicationsController::PlatformPublicationsController(std::shared_ptr<TovikPlatformClient> client,
                                                               std::shared_ptr<base::HttpClient> downloads)
    : client_(std::move(client)), downloads_(std::move(downloads)), takedownDeadline_(base::EventLoop::current().now()) {}

// Coroutines still waiting hold their own share of `life_` and learn from it that the controller
// has ended. The timer is cancelled because its callback captures `this`.
PlatformPublicationsController::~PlatformPublicationsController() {
  life_->disposed = true;
  takedown_.cancel();
}

void PlatformPublicationsController::notify_() {
  if (!life_->disposed) notifyListeners();
}

std::optional<std::string> PlatformPublicationsController::errorText() const {
  if (!error_) return std::nullopt;
  try {
    // An `exception_ptr` can be read only by throwing it again. Handlers are tried in order, so
    // the platform's own type comes first to get its fuller `toString` text.
    std::rethrow_exception(error_);
  } catch (const PlatformApiException& problem) {
    return problem.toString();
  } catch (const std::exception& other) {
    return std::string(other.what());
  } catch (...) {
    return std::string("unknown error");
  }
}

Publication PlatformPublicationsController::toPublication(const PublicationView& view) {
  Publication made;
  made.projectId = view.projectId;
  made.projectSlug = view.projectSlug;
  made.name = view.name;
  // A state word not known here counts as unpublished, so a new word on the wire does not show a
  // project as live.
  made.state = view.state == "published"      ? PublicationState::published
               : view.state == "unpublishing" ? PublicationState::unpublishing
                                              : PublicationState::unpublished;
  made.unpublishedReason = reasonOf(view.unpublishedReason);
  made.url = TovikHosting::correctPlatformUrl(view.url);
  for (const PublicationSite& site : view.sites) {
    if (site.target == "app_content") {
      made.hasApps = true;
      // Anything short of "unpublished" counts as active: an `app_content` site in state
      // "unpublishing" still sets the flag.
      if (site.state != "unpublished") made.hasActiveContent = true;
    }
    if (site.target == "web") made.hasWebsite = true;
  }
  // A non-empty address is enough to count as a website, even when no site with target "web" is
  // listed.
  if (view.url && !view.url->empty()) made.hasWebsite = true;
  if (!view.artifacts.empty()) made.hasApps = true;
  made.revision = view.revision;
  made.lastTaskId = view.lastTaskId;
  made.publishedAt = view.publishedAt ? parseIsoDateTime(*view.publishedAt) : std::nullopt;
  // Each app carries its project's id and slug along with its own task id, so that `artifactUrl`
  // and `artifactFileNameFor` can work from the app alone.
  for (const PublicationArtifact& artifact : view.artifacts)
    made.apps.push_back({view.projectId, view.projectSlug, artifact.target, artifact.active, artifact.revision,
                         artifact.lastTaskId});
  return made;
}

base::Future<void> PlatformPublicationsController::load() {
  // Raising the generation makes older tickets stale, which drops an earlier load still waiting
  // and also ends a takedown watch.
  ++life_->generation;
  const Ticket ticket = ticket_();
  loading_ = true;
  error_ = nullptr;
  notify_();
  std::vector<Publication> collected;
  try {
    std::optional<std::string> cursor;
    // Cursors already followed. If the first page names "b" and the page for "b" names "b" again,
    // the second insert reports false and the loop ends after two pages.
    std::set<std::string> seen;
    while (true) {
      base::Future<PublicationsPage> fetched = client_->publications().list(cursor);
      const PublicationsPage page = co_await fetched;
      // Leaves `loading_` alone: it now belongs to the newer `load` or to `clear`, which has set
      // it already.
      if (ticket.stale()) co_return;
      for (const PublicationView& view : page.items) collected.push_back(toPublication(view));
      // A cursor seen before would fetch the same pages for ever.
      if (!page.nextCursor || page.nextCursor->empty() || !seen.insert(*page.nextCursor).second) break;
      cursor = page.nextCursor;
    }
  } catch (...) {
    if (ticket.stale()) co_return;
    error_ = std::current_exception();
  }
  // Also reached after a failure, so the pages fetched before it become the list and stand beside
  // `error_`.
  publications_ = std::move(collected);
  loading_ = false;
  notify_();
}

// An overtaken `load` does not reset `loading_` itself, so it has to be reset here.
void PlatformPublicationsController::clear() {
  ++life_->generation;
  takedown_.cancel();
  publications_.clear();
  error_ = nullptr;
  loading_ = false;
  notify_();
}

// Changes the local copy only, ahead of the platform's own answer. Callers notify afterwards; an
// id not in the list changes nothing.
void PlatformPublicationsController::markUnpublishing_(const std::string& projectId) {
  for (Publication& each : publications_)
    if (each.projectId == projectId) each.state = PublicationState::unpublishing;
}

base::Future<void> PlatformPublicationsController::unpublish(Publication publication) {
  const Ticket ticket = ticket_();
  error_ = nullptr;
  try {
    base::Future<std::vector<BuildTask>> asked = client_->publications().unpublish(publication.projectId);
    const std::vector<BuildTask> tasks = co_await asked;
    if (ticket.stale()) co_return;
    markUnpublishing_(publication.projectId);
    notify_();
    std::vector<std::string> ids;
    for (const BuildTask& task : tasks) ids.push_back(task.taskId);
    // Comes after the notification, because with no tasks to wait for the watch goes straight to a
    // reload.
    watchTakedown_(std::move(ids), ticket);
    co_return;
  } catch (const PlatformApiException& problem) {
    if (ticket.stale()) co_return;
    // This refusal means a takedown is already running, so it is shown as that state and not as an
    // error.
    if (problem.code == "unpublish_in_progress") {
      markUnpublishing_(publication.projectId);
    } else {
      error_ = std::current_exception();
    }
  }
  notify_();
}

void PlatformPublicationsController::watchTakedown_(std::vector<std::string> taskIds, Ticket ticket) {
  pendingTasks_ = std::set<std::string>(taskIds.begin(), taskIds.end());
  if (pendingTasks_.empty()) {
    (void)finishTakedown_(ticket);
    return;
  }
  // With 300 seconds allowed and 3 between checks, there are at most about 100 checks, fewer as
  // the requests take time themselves.
  takedownDeadline_ = base::EventLoop::current().now() + kTakedownTimeLimit;
  scheduleTakedownCheck_(ticket);
}

void PlatformPublicationsController::scheduleTakedownCheck_(Ticket ticket) {
  takedown_.run([this, ticket] {
    // `load` raises the generation without cancelling the timer, so a run scheduled earlier can
    // still fire and has to find its ticket stale.
    if (!ticket.stale()) (void)checkTakedown_(ticket);
  });
}

base::Future<void> PlatformPublicationsController::checkTakedown_(Ticket ticket) {
  if (ticket.stale()) co_return;
  // Past the limit the watch stops with tasks still pending and reloads, so the list shows what
  // the platform reports.
  if (base::EventLoop::current().now() > takedownDeadline_) {
    base::Future<void> finished = finishTakedown_(ticket);
    co_await finished;
    co_return;
  }
  // A copy, because the loop erases from `pendingTasks_` and a new watch may replace that set
  // during a wait; either would upset iteration over the original.
  const std::set<std::string> asking = pendingTasks_;
  for (const std::string& id : asking) {
    try {
      base::Future<BuildTask> fetched = client_->builds().get(id);
      const BuildTask task = co_await fetched;
      if (ticket.stale()) co_return;
      // A failed task has ended too. With tasks a and b, if a succeeded and b is still running,
      // only b is asked at the next check.
      if (task.status == "succeeded" || task.status == "failed") pendingTasks_.erase(id);
    } catch (const PlatformApiException&) {
      // Asked again at the next check.
    } catch (...) {
      co_return;
    }
  }
  // A request that threw skipped the check inside the loop, so the ticket is tested again before
  // the shared set is read.
  if (ticket.stale()) co_return;
  if (pendingTasks_.empty()) {
    base::Future<void> finished = finishTakedown_(ticket);
    co_await finished;
    co_return;
  }
  scheduleTakedownCheck_(ticket);
}

base::Future<void> PlatformPublicationsController::finishTakedown_(Ticket ticket) {
  takedown_.cancel();
  if (ticket.stale()) co_return;
  // `load` raises the generation, which makes this ticket stale. Nothing that depends on the
  // ticket can follow it.
  base::Future<void> reloaded = load();
  co_await reloaded;
}

base::Future<std::optional<std::string>> PlatformPublicationsController::artifactUrl(PublicationApp app) {
  // With no build task there is nothing to look up: the result is empty, and `error_` is left as
  // it was.
  if (!app.lastTaskId || app.lastTaskId->empty()) co_return std::nullopt;
  try {
    base::Future<BuildTask> fetched = client_->builds().get(*app.lastTaskId);
    const BuildTask task = co_await fetched;
    co_return task.artifactRef;
  } catch (const PlatformApiException&) {
    error_ = std::current_exception();
  }
  notify_();
  co_return std::nullopt;
}

base::Future<bool> PlatformPublicationsController::saveArtifactTo(PublicationApp app, std::string path,
                                                                  DownloadProgress onProgress) {
  base::Future<std::optional<std::string>> located = artifactUrl(app);
  const std::optional<std::string> url = co_await located;
  // If the lookup failed, `artifactUrl` has already recorded the error and notified.
  if (!url) co_return false;
  const std::shared_ptr<Life> life = life_;
  try {
    base::Future<void> saved = downloadArtifact(*downloads_, *url, path, std::move(onProgress));
    co_await saved;
    co_return true;
  } catch (const PlatformApiException&) {
    if (life->disposed) co_return false;
    error_ = std::current_exception();
  }
  notify_();
  co_return false;
}

std::string PlatformPublicationsController::artifactFileNameFor(const PublicationApp& app) const {
  return artifactFileName(app.revision, app.projectSlug, app.target);
}

void PlatformPublicationsController::dispose() {
  // Set before the base class is disposed, so that `notify_` stays silent for work that finishes
  // later.
  life_->disposed = true;
  takedown_.cancel();
  quillon::ChangeNotifier::dispose();
}

}  // namespace tovik::platform
