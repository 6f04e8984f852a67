/*
 * Builds the list of projects by reading the manifests of the local folders first and then walking
 * the cloud's workspaces one after another. Local items that name a cloud project wait in a map by
 * project id, and each cloud project is looked up there: a match is merged in place, the rest is
 * collected as cloud-only. The cloud part may stop at an exception without losing the local part,
 * because the final list is put together after the try block.
 */
#include "editor/services/project_catalog.h"

#include <exception>
#include <map>

#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/tovik_hosting.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/wire_reading.h"
#include "platform/client/api/workspace_apis.h"
#include "project/manifest/manifest_io.h"

namespace tovik::editor {
namespace {

using platform::ProjectListItem;
using platform::ProjectListItemState;

// Trailing slashes go first, so "/work/demo//" gives "demo". A path without a slash is returned
// whole, since npos + 1 wraps to 0, and "/" alone gives an empty name.
std::string folderNameOf(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.substr(path.find_last_of('/') + 1);
}

std::optional<project::ProjectManifest> readableManifest(const std::string& folder) {
  try {
    return project::readManifestFile(folder);
  } catch (...) {
    return std::nullopt;  // an unreadable manifest makes a local item without a kind
  }
}

// The local and linked folders, linked ones keyed by project id in first-seen order.
struct LocalCatalog {
  // Holds each id of `linked` exactly once; the map sorts by id, so this vector is what preserves
  // the order of the folders.
  std::vector<std::string> order;
  std::map<std::string, ProjectListItem> linked;
  std::vector<ProjectListItem> localOnly;
};

LocalCatalog localCatalogOf(const std::vector<std::string>& folders) {
  LocalCatalog catalog;
  for (const std::string& folder : folders) {
    ProjectListItem item;
    item.name = folderNameOf(folder);
    item.path = folder;
    const std::optional<project::ProjectManifest> manifest = readableManifest(folder);
    // The first configuration decides the kind, and a manifest without configurations counts as
    // "app". Without a readable manifest the kind stays unset.
    if (manifest)
      item.kind =
          manifest->configurations.empty() ? std::string("app") : manifest->configurations.front().kind;
    // An empty project id counts as not linked; otherwise all such folders would share one map key
    // and replace each other.
    if (!manifest || !manifest->remote || manifest->remote->projectId.empty()) {
      catalog.localOnly.push_back(std::move(item));
      continue;
    }
    item.state = ProjectListItemState::downloaded;
    item.id = manifest->remote->projectId;
    item.orgId = manifest->remote->orgId;
    // Tested before the insertion below. If folders A and B both name project p1, `order` gets p1
    // once, at A's place, while the map ends up holding B.
    if (!catalog.linked.count(*item.id)) catalog.order.push_back(*item.id);
    // std::move is only a cast here, so the key is still read from the intact item before the
    // assignment empties it.
    catalog.linked[*item.id] = std::move(item);
  }
  return catalog;
}

ProjectListItem cloudItemOf(const platform::ProjectView& project,
                            const platform::OrganizationView& workspace) {
  ProjectListItem item;
  item.name = project.name;
  item.state = ProjectListItemState::cloudOnly;
  item.slug = project.slug;
  // A project that does not name its organization takes that of the workspace it was listed under.
  item.orgId = project.orgId.empty() ? workspace.orgId : project.orgId;
  item.workspaceName = workspace.name;
  item.id = project.projectId;
  item.contentBaseUrl = platform::TovikHosting::contentBaseUrlFor(project.slug);
  if (project.updatedAt) item.modifiedAt = platform::parseIsoDateTime(*project.updatedAt);
  return item;
}

}  // namespace

base::Future<platform::ProjectCatalog> loadProjectCatalog(std::vector<std::string> localFolders,
                                                          platform::TovikPlatformClient& client) {
  // survives-wait(client): the studio's platform client, kept for the studio's whole run
  LocalCatalog local = localCatalogOf(localFolders);
  std::vector<ProjectListItem> cloudOnly;
  platform::ProjectCatalog catalog;
  try {
    base::Future<std::vector<platform::OrganizationView>> listing = client.organizations().list();
    const std::vector<platform::OrganizationView> workspaces = co_await listing;
    for (const platform::OrganizationView& workspace : workspaces) {
      base::Future<std::vector<platform::ProjectView>> projects =
          client.projects().listInOrg(workspace.orgId);
      for (const platform::ProjectView& project : co_await projects) {
        ProjectListItem cloud = cloudItemOf(project, workspace);
        const auto found = local.linked.find(project.projectId);
        if (found == local.linked.end()) {
          cloudOnly.push_back(std::move(cloud));
          continue;
        }
        // From here the cloud item supplies the slug, workspace, address and date, while name,
        // path and kind come from the folder. These reads must stay ahead of the assignment that
        // replaces the local item.
        cloud.state = ProjectListItemState::downloaded;
        cloud.name = found->second.name;
        cloud.path = found->second.path;
        cloud.kind = found->second.kind;
        found->second = std::move(cloud);
      }
    }
  } catch (const std::exception&) {
    // A refusal, an answer of the wrong shape (a captive portal's page, a field of another type),
    // a cut connection or no network: the cloud listing ends here; the local part and what was
    // gathered stay.
    catalog.cloudUnreachable = true;
  }
  // A linked folder the cloud did not list still appears as downloaded, with just what its
  // manifest gave: no slug, workspace name or content address.
  std::vector<ProjectListItem>& items = catalog.items;
  for (const std::string& id : local.order) items.push_back(std::move(local.linked[id]));
  for (ProjectListItem& item : local.localOnly) items.push_back(std::move(item));
  for (ProjectListItem& item : cloudOnly) items.push_back(std::move(item));
  co_return catalog;
}

}  // namespace tovik::editor
