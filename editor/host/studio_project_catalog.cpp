/*
 * Answers what projects the studio knows of and fetches cloud ones, choosing between local folders
 * and the cloud by the account's status. The catalogue functions build on one another: the
 * cloud-only list filters the plain list, which is the report without its flag. A download fills a
 * wiring of callbacks over the studio's services and hands it to downloadCloudProject, with
 * revisionOrFailure turning a recorded sync error into an exception. The services are held by
 * plain pointer across waits, so they must outlive each call.
 */
#include "editor/host/studio_project_catalog.h"

#include <stdexcept>

#include "editor/host/editor_services.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/core/project/project_history.h"
#include "editor/plugin/cloud_project_download.h"
#include "editor/plugin/project_control.h"
#include "editor/plugin/project_opening.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_catalog.h"
#include "editor/services/projects_directory.h"
#include "editor/services/workspace_vouch.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/account_model/platform_sync_state.h"
#include "platform/client/controllers/platform_auth_cubit.h"

namespace tovik::editor {
namespace {

std::vector<platform::ProjectListItem> recentFolderItems(EditorServices* services) {
  std::vector<platform::ProjectListItem> items;
  for (const RecentProjectInfo& project : services->projectOpening->recentProjects()) {
    platform::ProjectListItem item;
    item.name = project.name;
    // These items get no id, so neither the cloud-only filter nor the download below would accept
    // them.
    item.state = platform::ProjectListItemState::localOnly;
    item.path = project.path;
    items.push_back(std::move(item));
  }
  return items;
}

// The revision written, or the sync service's reason for writing none thrown as the failure's text.
base::Future<std::optional<platform::RevisionManifest>> revisionOrFailure(
    EditorPlatformSyncService* sync, base::Future<std::optional<platform::RevisionManifest>> writing) {
  // survives-wait(sync): the studio's sync service, kept for the studio's whole run
  std::optional<platform::RevisionManifest> revision = co_await writing;
  // Read only after the wait, when the attempt has left its final phase in the state.
  const platform::PlatformSyncState& state = sync->downloadState().value();
  // A missing revision without an error phase is passed on as an empty result and does not throw.
  if (revision || state.phase != platform::PlatformOpPhase::error) co_return revision;
  // The service's own text wins over the error kind; an empty text counts as none.
  if (state.errorDetail && !state.errorDetail->empty()) throw std::runtime_error(*state.errorDetail);
  if (state.errorKind == platform::PlatformSyncErrorKind::noRevision)
    throw std::runtime_error("the project has no saved version in the cloud");
  // An error with no kind set is named as a server error.
  throw std::runtime_error(std::string("the cloud refused the download (") +
                           platform::platformSyncErrorKindName(state.errorKind.value_or(
                               platform::PlatformSyncErrorKind::server)) +
                           ")");
}

// Any status other than signedIn counts as no session.
bool hasPlatformSession(EditorServices* services) {
  return services->platform().authCubit().state().status == platform::AccountStatus::signedIn;
}

}  // namespace

base::Future<platform::ProjectCatalog> studioProjectCatalogReport(EditorServices* services) {
  // The flag is false here because no cloud was asked, so none can have failed to answer.
  if (!hasPlatformSession(services)) co_return platform::ProjectCatalog{recentFolderItems(services), false};
  base::Future<platform::ProjectCatalog> merged =
      loadProjectCatalog(services->projectHistory->paths(), services->platform().client());
  co_return co_await merged;
}

base::Future<std::vector<platform::ProjectListItem>> studioProjectCatalog(EditorServices* services) {
  base::Future<platform::ProjectCatalog> loading = studioProjectCatalogReport(services);
  co_return (co_await loading).items;
}

base::Future<std::vector<CloudProjectInfo>> studioCloudOnlyProjects(EditorServices* services) {
  // Without a session the catalogue holds local-only items alone, so the filter below would find
  // nothing anyway.
  if (!hasPlatformSession(services)) co_return std::vector<CloudProjectInfo>{};
  base::Future<std::vector<platform::ProjectListItem>> loading = studioProjectCatalog(services);
  std::vector<CloudProjectInfo> projects;
  for (const platform::ProjectListItem& item : co_await loading)
    if (item.state == platform::ProjectListItemState::cloudOnly && item.id && !item.id->empty())
      projects.push_back({*item.id, item.name, item.slug});
  co_return projects;
}

// The item is taken by value, since the coroutine still reads it after the caller may have moved
// on.
base::Future<bool> downloadStudioCloudProject(EditorServices* services, platform::ProjectListItem item,
                                              ProjectOpenOrigin origin) {
  EditorPlatform& cloud = services->platform();
  EditorPlatformSyncService* sync = cloud.syncService();
  // Both ids are checked before any wiring is made, so a local-only item ends here with false and
  // no folder is created.
  if (!sync || !item.id || item.id->empty() || !item.orgId) co_return false;
  CloudProjectDownloadWiring wiring;
  wiring.writeRevision = [sync](std::string folder, CloudProjectLink link,
                                EditorPlatformSyncService::Progress progress,
                                std::function<void()> finishing) {
    // A sync error reaches the downloader as an exception with readable text, while an empty
    // revision stays an ordinary result.
    return revisionOrFailure(sync, sync->downloadRevisionTo(std::move(folder), std::move(link),
                                                            std::move(progress), std::move(finishing)));
  };
  wiring.transfers = [&cloud]() -> platform::Transfers& { return cloud.transfers(); };
  wiring.ensureProjectsFolder = [services] { return services->projectsDirectory->ensure(); };
  wiring.vouch = [](const std::string& folder, const std::vector<std::string>& files) {
    (void)vouchForFolderWeMade(folder, files);
  };
  wiring.open = [services](std::string folder, ProjectOpenOrigin openedBy) {
    services->projectOpening->openProjectFromProduct(std::move(folder), openedBy);
  };
  // The folder name comes from the same id, name and slug that the cloud-only list reports.
  const std::string folderName = downloadFolderName({*item.id, item.name, item.slug});
  base::Future<bool> downloaded = downloadCloudProject(
      std::move(wiring), {*item.id, item.orgId, item.name, item.slug, item.contentBaseUrl}, folderName,
      origin);
  co_return co_await downloaded;
}

}  // namespace tovik::editor
