/*
 * Declares the workspace controller, whose accessors return references to fields that its
 * asynchronous methods refill later. `load` fills the workspaces and the selection, and
 * `loadInvitations` uses that selection to fill the invitation and transfer lists, so the first
 * normally runs before the second. Results of `members` and `outgoingTransfers` go straight to the
 * caller and are not kept. A caller that needs a value across a wait should copy it, because a
 * reload replaces the contents behind the reference.
 */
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
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class PlatformWorkspaceController final : public WorkspaceController {
 public:
  using AccountKey = std::function<std::optional<std::string>()>;
  // `accountKey` is called each time the storage key is needed, not once here, so a change of
  // account takes effect without a new controller. An empty function is accepted and means that no
  // selection is remembered.
  PlatformWorkspaceController(std::shared_ptr<TovikPlatformClient> client,
                              std::shared_ptr<LateBoundStorage> storage, AccountKey accountKey);

  const std::vector<Workspace>& workspaces() const override { return workspaces_; }
  const std::optional<std::string>& selectedId() const override { return selectedId_; }
  bool loading() const override { return loading_; }
  const std::optional<WorkspaceError>& error() const override { return error_; }
  const std::optional<std::string>& errorCode() const override { return errorCode_; }
  int membersRevision() const override { return membersRevision_; }
  const std::vector<WorkspaceInvitation>& invitations() const override { return invitations_; }
  const std::vector<MyWorkspaceInvitation>& myInvitations() const override { return myInvitations_; }
  const std::vector<MyWorkspaceTransfer>& myTransfers() const override { return myTransfers_; }
  bool invitationsFailed() const override { return invitationsFailed_; }

  base::Future<void> load() override;
  void clear() override;
  std::optional<Workspace> current() const override;
  std::optional<std::string> currentId() const override;
  void select(const std::string& id) override;
  base::Future<std::optional<Workspace>> create(std::string name, std::string slug) override;
  base::Future<void> rename(std::string id, std::string name) override;
  base::Future<void> remove(std::string id) override;
  std::string slugFor(const std::string& name) const override;
  std::optional<WorkspaceSlugIssue> slugIssueFor(const std::string& slug) const override;
  void clearError() override;

  base::Future<std::vector<WorkspaceMember>> members(std::string orgId) override;
  base::Future<void> invite(std::string orgId, std::string email, WorkspaceRole role) override;
  base::Future<void> changeRole(std::string orgId, std::string userId, WorkspaceRole role) override;
  base::Future<void> removeMember(std::string orgId, std::string userId) override;
  base::Future<void> loadInvitations() override;
  base::Future<void> acceptInvitation(std::string id) override;
  base::Future<void> declineInvitation(std::string id) override;
  base::Future<void> revokeInvitation(std::string id) override;

  base::Future<std::vector<WorkspaceTransfer>> outgoingTransfers(std::string orgId) override;
  base::Future<void> startOwnershipTransfer(std::string orgId, std::string userId) override;
  base::Future<void> acceptOwnershipTransfer(std::string transferId) override;
  base::Future<void> declineOwnershipTransfer(std::string transferId) override;
  base::Future<void> revokeOwnershipTransfer(std::string orgId, std::string transferId) override;

  // Static and free of side effects, so an exception can be translated without changing the
  // recorded error.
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
  // May name a workspace that is not in the list while a load is under way; when `load` completes
  // without an exception it is either a listed id or empty. Code that needs a workspace to show
  // uses `current()`.
  std::optional<std::string> selectedId_;
  bool loading_ = false;
  std::optional<WorkspaceError> error_;
  // The service's own code behind `error_`, empty when the refusal carried none. Several paths
  // reset `error_` alone, so this has meaning just while `error_` is set.
  std::optional<std::string> errorCode_;
  std::vector<WorkspaceInvitation> invitations_;
  std::vector<MyWorkspaceInvitation> myInvitations_;
  std::vector<MyWorkspaceTransfer> myTransfers_;
  // Tells lists that are empty because fetching them failed from lists that are truly empty; the
  // next successful `loadInvitations` lowers it.
  bool invitationsFailed_ = false;
  // Goes up by one after each accepted role change or member removal; the value itself carries no
  // meaning beyond having changed.
  int membersRevision_ = 0;
};

}  // namespace tovik::platform
