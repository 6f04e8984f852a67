#pragma once

// The studio's one catalogue of projects, for the product screens, the project index and the
// agents: the recent folders, with the signed-in accounts' cloud projects merged in while a
// session exists.

#include <vector>

#include "base/async/future.h"
#include "editor/services/project_index.h"
#include "editor/services/project_open_origin.h"
#include "platform/client/account_model/project_list_item.h"

namespace tovik::editor {

class EditorServices;

// Without a session (or before the cloud is reachable) the recent folders alone, as local-only
// items.
base::Future<std::vector<platform::ProjectListItem>> studioProjectCatalog(EditorServices* services);
// The same, with whether a signed-in session's cloud failed to answer.
base::Future<platform::ProjectCatalog> studioProjectCatalogReport(EditorServices* services);

// The catalogue's cloud-only projects that have an id.
base::Future<std::vector<CloudProjectInfo>> studioCloudOnlyProjects(EditorServices* services);

// Brings the item's cloud project into a fresh folder of the projects folder, its progress on
// the item's transfer row, and opens it. False when nothing was opened (no cloud, no ids, no
// revision).
base::Future<bool> downloadStudioCloudProject(EditorServices* services, platform::ProjectListItem item,
                                              ProjectOpenOrigin origin);

}  // namespace tovik::editor
