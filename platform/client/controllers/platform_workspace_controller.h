#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/client/account_model/workspace_controller.h"

namespace tovik::platform {

class LateBoundStorage;
class PlatformApiException;
class TovikPlatformClient;

// The signed-in account's workspaces, the selection remembered per account, the invitations and
// transfers that concern the user, and the last error.
class PlatformWorkspaceController final : public WorkspaceController {
 public:
  using AccountKey = std::function<std::optional<std::string>()>;
  PlatformWorkspaceController(std::shared_ptr<TovikPlatformClient> client,
                              std::shared_ptr<LateBoundStorage> storage, AccountKey accountKey);

  const std::vector<Workspace>& workspaces() const override { return workspaces_; }
  const std::optional<std::string>& selectedId() const override { return selectedId_; }
  bool loading() const override { return loading_; }
  const std::optional<WorkspaceError>& error() const override { return error_; }
  const std::optional<std::string>& errorCode() const override { return errorCode_; }
  int membersRevision() const override { return membersRevision_; }
  const std::vector<WorkspaceInvitation>& invitations() const { return invitations_; }
  const std::vector<MyWorkspaceInvitation>& myInvitations() const { return myInvitations_; }
  const std::vector<MyWorkspaceTransfer>& myTransfers() const { return myTransfers_; }
  bool invitationsFailed() const { return invitationsFailed_; }

  base::Future<void> load() override;
  void clear() override;
  std::optional<Workspace> current() const override;
  std::optional<std::string> currentId() const;
  void select(const std::string& id) override;
  base::Future<std::optional<Workspace>> create(std::string name, std::string slug);
  base::Future<void> rename(std::string id, std::string name);
  base::Future<void> remove(std::string id);
  static std::string slugFor(const std::string& name);
  static std::optional<WorkspaceSlugIssue> slugIssueFor(const std::string& slug);
  void clearError();

  base::Future<std::vector<WorkspaceMember>> members(std::string orgId);
  base::Future<void> invite(std::string orgId, std::string email, WorkspaceRole role);
  base::Future<void> changeRole(std::string orgId, std::string userId, WorkspaceRole role);
  base::Future<void> removeMember(std::string orgId, std::string userId);
  base::Future<void> loadInvitations();
  base::Future<void> acceptInvitation(std::string id);
  base::Future<void> declineInvitation(std::string id);
  base::Future<void> revokeInvitation(std::string id);

  base::Future<std::vector<WorkspaceTransfer>> outgoingTransfers(std::string orgId);
  base::Future<void> startOwnershipTransfer(std::string orgId, std::string userId);
  base::Future<void> acceptOwnershipTransfer(std::string transferId);
  base::Future<void> declineOwnershipTransfer(std::string transferId);
  base::Future<void> revokeOwnershipTransfer(std::string orgId, std::string transferId);

  static WorkspaceError toError(const PlatformApiException& problem);

 private:
  void record_(const PlatformApiException& problem);
  // Runs a change; a refusal is recorded and told to the listeners, and the answer says whether it went
  // through.
  base::Future<bool> attempt_(base::Future<void> call);
  base::Future<void> guard_(base::Future<void> call);
  base::Future<void> mutateMembers_(base::Future<void> call);
  base::Future<void> mutateTransfers_(std::function<base::Future<void>()> call);
  std::optional<std::string> selectionKey_() const;
  base::Future<std::optional<std::string>> remembered_();
  void remember_(const std::string& id);

  std::shared_ptr<TovikPlatformClient> client_;
  std::shared_ptr<LateBoundStorage> storage_;
  AccountKey accountKey_;
  std::vector<Workspace> workspaces_;
  std::optional<std::string> selectedId_;
  bool loading_ = false;
  std::optional<WorkspaceError> error_;
  std::optional<std::string> errorCode_;
  std::vector<WorkspaceInvitation> invitations_;
  std::vector<MyWorkspaceInvitation> myInvitations_;
  std::vector<MyWorkspaceTransfer> myTransfers_;
  bool invitationsFailed_ = false;
  int membersRevision_ = 0;
};

}  // namespace tovik::platform
