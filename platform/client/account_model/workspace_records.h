/*
 * Holds the plain records and enums for workspaces, their members, invitations and ownership
 * transfers, with declarations that turn roles, errors and slug issues into text and names back
 * into roles. The records own their strings and have no behaviour beyond memberwise equality, so
 * two of them are equal only when every field matches, and a field added later joins that
 * comparison by itself.
 */
#pragma once

#include <optional>
#include <string>

namespace tovik::platform {

enum class WorkspaceRole { owner, admin, developer, viewer };
enum class WorkspaceError {
  nameTaken,
  nameInvalid,
  signedOut,
  forbidden,
  rateLimited,
  billingOwnerProtected,
  transferAnswered,
  transferStale,
  transferAlreadyOffered,
  transferToSelf,
  platformUnreachable,
  unknown,
};
enum class WorkspaceSlugIssue { empty, tooShort, tooLong, badCharacters, badEdges };

const char* workspaceRoleName(WorkspaceRole role);
// Viewer for a name that matches no role (the platform's answers).
WorkspaceRole workspaceRoleFromName(const std::string& name);
// The role an action names; developer for a name that matches no role.
WorkspaceRole workspaceRoleFromAction(const std::string& name);
const char* workspaceErrorName(WorkspaceError error);
const char* workspaceSlugIssueName(WorkspaceSlugIssue issue);

struct Workspace {
  std::string id;
  std::string name;
  std::string letter;
  std::string slug;
  // No owner id and an empty owner id are different values: two workspaces that differ only in
  // that do not compare equal.
  std::optional<std::string> ownerUserId;
  bool operator==(const Workspace&) const = default;
};

struct WorkspaceMember {
  std::string userId;
  std::string email;
  // A record whose role is never set holds viewer, the same value workspaceRoleFromName gives for
  // an unmatched name.
  WorkspaceRole role = WorkspaceRole::viewer;
  bool operator==(const WorkspaceMember&) const = default;
};

struct WorkspaceInvitation {
  std::string invitationId;
  std::string email;
  WorkspaceRole role = WorkspaceRole::viewer;
  bool operator==(const WorkspaceInvitation&) const = default;
};

struct MyWorkspaceInvitation {
  std::string invitationId;
  std::string workspaceName;
  std::string workspaceSlug;
  WorkspaceRole role = WorkspaceRole::viewer;
  bool operator==(const MyWorkspaceInvitation&) const = default;
};

struct WorkspaceTransfer {
  std::string transferId;
  std::string recipient;
  bool operator==(const WorkspaceTransfer&) const = default;
};

struct MyWorkspaceTransfer {
  std::string transferId;
  std::string workspaceName;
  std::string workspaceSlug;
  bool operator==(const MyWorkspaceTransfer&) const = default;
};

}  // namespace tovik::platform
