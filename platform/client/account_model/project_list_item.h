#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/client/api/platform_tokens.h"

namespace tovik::platform {

enum class ProjectListItemState { localOnly, cloudOnly, downloaded };
const char* projectListItemStateName(ProjectListItemState state);

// One project of the catalogue: known on this machine, in the cloud, or both.
struct ProjectListItem {
  std::string name;
  ProjectListItemState state = ProjectListItemState::localOnly;
  std::optional<std::string> kind, path, slug, orgId, workspaceName, id, contentBaseUrl;
  std::optional<WallTime> modifiedAt;
  bool hasChanges = false;
};

// The catalogue's items, and whether the cloud failed to answer (the local folders stay).
struct ProjectCatalog {
  std::vector<ProjectListItem> items;
  bool cloudUnreachable = false;
};

}  // namespace tovik::platform
