/*
 * Runs at most one sync action against the service and answers with JSON that holds the action's
 * result beside the service's state. runPlatformSyncHook passes the action to act, which matches
 * its text and awaits the service call, going through download for a catalogue project. The state
 * is read only after that wait, so it shows the action's effect. Both parts share one object, so
 * an action's keys must differ from the state keys, which are written later and would replace
 * them.
 */
#include "editor/services/platform/platform_sync_hook.h"

#include "base/json/json.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/fresh_project_dir.h"
#include "editor/services/workspace_vouch.h"

namespace tovik::editor {
namespace {

using base::Json;

Json optionalJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// One key and its value; coroutines build their answers through it.
Json entry(const std::string& key, Json value) {
  Json json = Json::object();
  json[key] = std::move(value);
  return json;
}

// A null "downloaded" marks failure. The "error" key appears only for a failure found before the
// transfer starts; a download that yields no manifest has none.
Json downloadAnswer(std::optional<std::string> folder, Json progress, std::optional<std::string> error) {
  Json json = entry("downloaded", optionalJson(folder));
  json["progress"] = std::move(progress);
  if (error) json["error"] = *error;
  return json;
}

Json stateJson(const platform::PlatformSyncState& state) {
  Json json = Json::object();
  json["phase"] = platform::platformOpPhaseName(state.phase);
  json["revisionLabel"] = optionalJson(state.revisionLabel);
  json["fileCount"] = state.fileCount ? Json(*state.fileCount) : Json(nullptr);
  json["errorKind"] =
      state.errorKind ? Json(platform::platformSyncErrorKindName(*state.errorKind)) : Json(nullptr);
  json["errorDetail"] = optionalJson(state.errorDetail);
  return json;
}

Json itemJson(const platform::ProjectListItem& item) {
  return {{"name", item.name},
          {"state", platform::projectListItemStateName(item.state)},
          {"kind", optionalJson(item.kind)},
          {"path", optionalJson(item.path)},
          {"slug", optionalJson(item.slug)},
          {"orgId", optionalJson(item.orgId)},
          {"workspaceName", optionalJson(item.workspaceName)},
          {"id", optionalJson(item.id)},
          {"contentBaseUrl", optionalJson(item.contentBaseUrl)}};
}

// The catalogue item's current revision in a fresh folder named after its slug, else its name.
base::Future<Json> download(EditorPlatformSyncService& service, PlatformSyncHookContext context,
                            std::string cloudId) {
  base::Future<std::vector<platform::ProjectListItem>> loading =
      service.loadProjectCatalog(context.recentProjects());
  std::optional<platform::ProjectListItem> chosen;
  // An item without an id never equals the requested string, so chosen->id is known to be set
  // further down. Items without an orgId are passed over as well.
  for (platform::ProjectListItem& item : co_await loading)
    if (item.id == cloudId && item.orgId) chosen = std::move(item);
  if (!chosen) co_return downloadAnswer(std::nullopt, Json::array(), std::string("no such cloud project"));
  base::Future<std::optional<std::string>> folder = context.ensureProjectsFolder();
  const std::optional<std::string> base = co_await folder;
  if (!base) co_return downloadAnswer(std::nullopt, Json::array(), std::string("no projects folder"));
  // An empty slug counts as none: slug "" with name "Shop" asks for a folder named after "Shop".
  const std::string destination =
      freshProjectDir(*base, chosen->slug && !chosen->slug->empty() ? *chosen->slug : chosen->name);
  // Shared with the progress callback, which keeps the array alive however long the service holds
  // it. Calls with (1, 2) and (2, 2) leave [[1,2],[2,2]].
  auto progress = std::make_shared<Json>(Json::array());
  base::Future<std::optional<platform::RevisionManifest>> written = service.downloadRevisionTo(
      destination, {*chosen->id, chosen->orgId, chosen->name, chosen->slug, chosen->contentBaseUrl},
      [progress](std::int64_t done, std::int64_t total) {
        progress->push_back(Json::array({done, total}));
      },
      [] {});
  const std::optional<platform::RevisionManifest> revision = co_await written;
  const bool downloaded = revision.has_value();
  if (revision) {
    // Only a finished download is vouched for, with the paths its manifest lists. The result of
    // vouching is dropped and does not change the answer.
    std::vector<std::string> paths;
    for (const platform::SnapshotFileRef& file : revision->files) paths.push_back(file.path);
    (void)vouchForFolderWeMade(destination, paths);
  }
  co_return downloadAnswer(downloaded ? std::optional(destination) : std::nullopt, *progress, std::nullopt);
}

// context and action are taken by value, so they live in the coroutine across its waits; service
// is a reference and has to outlive them. Exceptions from the service are not caught here.
base::Future<Json> act(EditorPlatformSyncService& service, PlatformSyncHookContext context, std::string action) {
  if (action == "sync") {
    base::Future<std::optional<platform::RevisionSummary>> pushed = service.sync();
    const auto summary = co_await pushed;
    co_return entry("revisionId", summary ? Json(summary->revisionId) : Json(nullptr));
  }
  if (action == "catalog") {
    base::Future<std::vector<platform::ProjectListItem>> loading =
        service.loadProjectCatalog(context.recentProjects());
    Json items = Json::array();
    for (const platform::ProjectListItem& item : co_await loading) items.push_back(itemJson(item));
    co_return entry("catalog", items);
  }
  // The prefix is 9 characters long, so "download:abc" passes on "abc".
  if (action.rfind("download:", 0) == 0) {
    base::Future<Json> downloaded = download(service, context, action.substr(9));
    co_return co_await downloaded;
  }
  if (action == "history") {
    base::Future<std::vector<platform::RevisionSummary>> listing = service.revisionHistory();
    Json revisions = Json::array();
    for (const platform::RevisionSummary& revision : co_await listing)
      revisions.push_back(revision.revisionId);
    co_return entry("history", revisions);
  }
  if (action == "owner") {
    // The answer is empty because the refreshed values are read from the service afterwards, into
    // ownerUserId and servedDomains.
    base::Future<void> owner = service.refreshOwner();
    co_await owner;
    base::Future<void> domains = service.refreshServedDomains();
    co_await domains;
    co_return Json::object();
  }
  if (action == "add-store-configuration") {
    base::Future<std::optional<std::string>> added = service.addStoreConfiguration();
    const std::optional<std::string> name = co_await added;
    co_return entry("added", optionalJson(name));
  }
  // An unknown action is reported as an "error" entry, and the caller still gets the full state
  // with it.
  co_return entry("error", Json("not a sync action: " + action));
}

}  // namespace

base::Future<std::string> runPlatformSyncHook(EditorPlatformSyncService& service,
                                              PlatformSyncHookContext context,
                                              std::optional<std::string> action) {
  // survives-wait(service): the studio's sync service, kept for the studio's whole run
  Json report = Json::object();
  if (action) {
    base::Future<Json> acted = act(service, context, *action);
    report = co_await acted;
  }
  report["state"] = stateJson(service.state().value());
  report["downloadState"] = stateJson(service.downloadState().value());
  report["linked"] = service.linkedProjectId().has_value();
  report["canAddStoreConfiguration"] = service.canAddStoreConfiguration();
  report["ownerUserId"] = optionalJson(service.ownerUserId());
  report["servedSlug"] = optionalJson(service.servedSlug());
  // Null means the service has no domain set at all, while an empty array means it has one with
  // nothing in it.
  Json domains = nullptr;
  if (service.servedDomains())
    domains =
        Json(std::vector<std::string>(service.servedDomains()->begin(), service.servedDomains()->end()));
  report["servedDomains"] = domains;
  co_return base::writeCompactJson(report);
}

}  // namespace tovik::editor
