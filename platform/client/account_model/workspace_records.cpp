/*
 * Converts workspace roles to and from text and names the workspace errors and slug issues. Both
 * role parsers compare against workspaceRoleName, so the spelling is kept in one place, but they
 * differ in the role they give to text they do not recognise.
 */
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
  // A value outside the enumerators reads as the viewer role.
  return "viewer";
}

// Matching is exact and case-sensitive: "admin" gives admin, while "Admin", an empty string or a
// new role name gives viewer.
WorkspaceRole workspaceRoleFromName(const std::string& name) {
  // Viewer is left out because the fallback below already returns it.
  for (WorkspaceRole role : {WorkspaceRole::owner, WorkspaceRole::admin, WorkspaceRole::developer}) {
    if (name == workspaceRoleName(role)) return role;
  }
  return WorkspaceRole::viewer;
}

// Unlike workspaceRoleFromName, unrecognised text becomes developer here, so the two are not
// interchangeable.
WorkspaceRole workspaceRoleFromAction(const std::string& name) {
  for (WorkspaceRole role :
       {WorkspaceRole::owner, WorkspaceRole::admin, WorkspaceRole::developer, WorkspaceRole::viewer})
    if (name == workspaceRoleName(role)) return role;
  return WorkspaceRole::developer;
}

const char* workspaceErrorName(WorkspaceError error) {
  switch (error) {
    case WorkspaceError::nameTaken:
      return "nameTaken";
    case WorkspaceError::nameInvalid:
      return "nameInvalid";
    case WorkspaceError::signedOut:
      return "signedOut";
    case WorkspaceError::forbidden:
      return "forbidden";
    case WorkspaceError::rateLimited:
      return "rateLimited";
    case WorkspaceError::billingOwnerProtected:
      return "billingOwnerProtected";
    case WorkspaceError::transferAnswered:
      return "transferAnswered";
    case WorkspaceError::transferStale:
      return "transferStale";
    case WorkspaceError::transferAlreadyOffered:
      return "transferAlreadyOffered";
    case WorkspaceError::transferToSelf:
      return "transferToSelf";
    case WorkspaceError::platformUnreachable:
      return "platformUnreachable";
    // Shares the return below with values outside the enumerators, so both read as "unknown".
    case WorkspaceError::unknown:
      break;
  }
  return "unknown";
}

const char* workspaceSlugIssueName(WorkspaceSlugIssue issue) {
  switch (issue) {
    case WorkspaceSlugIssue::empty:
      return "empty";
    case WorkspaceSlugIssue::tooShort:
      return "tooShort";
    case WorkspaceSlugIssue::tooLong:
      return "tooLong";
    case WorkspaceSlugIssue::badCharacters:
      return "badCharacters";
    // Leaves for the final return, which makes "badEdges" the text for an unlisted value too.
    case WorkspaceSlugIssue::badEdges:
      break;
  }
  return "badEdges";
}

}  // namespace tovik::platform
