/*
 * Declares asynchronous clients for organizations, their members and invitations, and ownership
 * transfers. Each class holds just a shared AuthedHttp, so several can work over the same one and
 * their methods need no order among themselves. Results arrive through futures as view structs, or
 * as void where the answer is not used.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/workspace_views.h"

namespace tovik::platform {

// The forward declaration is enough, since a shared_ptr may refer to an incomplete type; a source
// file that calls AuthedHttp includes its header.
class AuthedHttp;

// The calls of one resource family; ids go into the paths as they are. Non-2xx answers throw
// PlatformApiException.
class OrganizationsApi {
 public:
  explicit OrganizationsApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  base::Future<std::vector<OrganizationView>> list();
  base::Future<OrganizationView> create(std::string name, std::string slug);
  base::Future<OrganizationView> update(std::string orgId, std::string name);
  base::Future<void> remove(std::string orgId);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

class MembersApi {
 public:
  explicit MembersApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  base::Future<std::vector<MemberView>> list(std::string orgId);
  // Yields an invitation, not a member; the role is passed on as text without a check.
  base::Future<InvitationView> invite(std::string orgId, std::string email, std::string role);
  base::Future<MemberView> changeRole(std::string orgId, std::string userId, std::string role);
  base::Future<void> remove(std::string orgId, std::string userId);
  base::Future<std::vector<InvitationView>> listInvitations(std::string orgId);
  base::Future<void> revokeInvitation(std::string orgId, std::string invitationId);
  base::Future<std::vector<MyInvitationView>> myInvitations();
  base::Future<void> acceptInvitation(std::string invitationId);
  base::Future<void> declineInvitation(std::string invitationId);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

class OwnershipTransfersApi {
 public:
  explicit OwnershipTransfersApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  base::Future<std::vector<TransferView>> forOrganization(std::string orgId);
  base::Future<TransferView> start(std::string orgId, std::string userId);
  base::Future<void> revoke(std::string orgId, std::string transferId);
  // Takes no orgId, as its path names no organization; forOrganization is the variant for a given
  // one.
  base::Future<std::vector<TransferView>> mine();
  base::Future<OrganizationView> accept(std::string transferId);
  base::Future<void> decline(std::string transferId);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
