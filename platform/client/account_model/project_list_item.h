#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tovik::platform {

enum class ProjectListItemState { localOnly, cloudOnly, downloaded };
const char* projectListItemStateName(ProjectListItemState state);

// One row of the project catalogue: a project on this computer, in a cloud workspace, or both.
struct ProjectListItem {
  std::string name;
  ProjectListItemState state = ProjectListItemState::localOnly;
  std::optional<std::string> kind, path, slug, orgId, workspaceName, id, contentBaseUrl;
  std::optional<std::chrono::sys_time<std::chrono::milliseconds>> modifiedAt;
  bool hasChanges = false;
};

}  // namespace tovik::platform
