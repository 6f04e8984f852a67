#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/account_model/workspace_records.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// The workspace views' controller: the account's workspaces, the selection, invitations and
// transfers, and the last error.
class WorkspaceController : public quillon::ChangeNotifier {
 public:
  virtual const std::vector<Workspace>& workspaces() const = 0;
  virtual const std::optional<std::string>& selectedId() const = 0;
  virtual bool loading() const = 0;
  virtual const std::optional<WorkspaceError>& error() const = 0;
  virtual const std::optional<std::string>& errorCode() const = 0;
  virtual int membersRevision() const = 0;

  virtual const std::vector<WorkspaceInvitation>& invitations() const = 0;
  virtual const std::vector<MyWorkspaceInvitation>& myInvitations() const = 0;
  virtual const std::vector<MyWorkspaceTransfer>& myTransfers() const = 0;
  virtual bool invitationsFailed() const = 0;

  virtual base::Future<void> load() = 0;
  virtual void clear() = 0;
  // The selected workspace; the first when none is selected; none when the list is empty.
  virtual std::optional<Workspace> current() const = 0;
  virtual std::optional<std::string> currentId() const = 0;
  virtual void select(const std::string& id) = 0;
  // Refusals complete normally and leave `error` set; the answer is the new workspace on success.
  virtual base::Future<std::optional<Workspace>> create(std::string name, std::string slug) = 0;
  virtual base::Future<void> rename(std::string id, std::string name) = 0;
  virtual base::Future<void> remove(std::string id) = 0;
  // The address proposed for a name, and what is wrong with an address (none when it is valid).
  virtual std::string slugFor(const std::string& name) const = 0;
  virtual std::optional<WorkspaceSlugIssue> slugIssueFor(const std::string& slug) const = 0;
  virtual void clearError() = 0;

  // These two fail with the platform's error; the other operations record refusals in `error`.
  virtual base::Future<std::vector<WorkspaceMember>> members(std::string orgId) = 0;
  virtual base::Future<std::vector<WorkspaceTransfer>> outgoingTransfers(std::string orgId) = 0;
  virtual base::Future<void> invite(std::string orgId, std::string email, WorkspaceRole role) = 0;
  virtual base::Future<void> changeRole(std::string orgId, std::string userId, WorkspaceRole role) = 0;
  virtual base::Future<void> removeMember(std::string orgId, std::string userId) = 0;
  virtual base::Future<void> loadInvitations() = 0;
  virtual base::Future<void> acceptInvitation(std::string id) = 0;
  virtual base::Future<void> declineInvitation(std::string id) = 0;
  virtual base::Future<void> revokeInvitation(std::string id) = 0;
  virtual base::Future<void> startOwnershipTransfer(std::string orgId, std::string userId) = 0;
  virtual base::Future<void> acceptOwnershipTransfer(std::string transferId) = 0;
  virtual base::Future<void> declineOwnershipTransfer(std::string transferId) = 0;
  virtual base::Future<void> revokeOwnershipTransfer(std::string orgId, std::string transferId) = 0;
};

}  // namespace tovik::platform
