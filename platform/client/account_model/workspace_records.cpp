#include "platform/client/account_model/workspace_records.h"

namespace tovik::platform {

const char* workspaceRoleName(WorkspaceRole role) {
  switch (role) {
    case WorkspaceRole::owner:
      return "owner";
    case WorkspaceRole::admin:
      return "admin";
    case WorkspaceRole::developer:
      return "developer";
    case WorkspaceRole::viewer:
      return "viewer";
  }
  return "viewer";
}

WorkspaceRole workspaceRoleFromName(const std::string& name) {
  for (WorkspaceRole role : {WorkspaceRole::owner, WorkspaceRole::admin, WorkspaceRole::developer}) {
    if (name == workspaceRoleName(role)) return role;
  }
  return WorkspaceRole::viewer;
}

}  // namespace tovik::platform
