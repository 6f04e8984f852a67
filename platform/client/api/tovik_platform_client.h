/*
 * Declares the owner of the HTTP layer and of the API objects that share it. The accessors hand
 * out references to objects built in the constructor, so these are never null but are valid only
 * while the client lives. The API classes are only named here, and code that calls one must
 * include its own header.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "platform/client/api/authed_http.h"

namespace tovik::platform {

class AuthApi;
class BillingApi;
class BuildsApi;
class PublicationsApi;
class ProjectsApi;
class ReferralsApi;
class SnapshotSync;
class SnapshotsApi;
class MembersApi;
class OrganizationsApi;
class OwnershipTransfersApi;
class MultiAccountTokenStore;

// The root of the platform client: one authenticated HTTP layer and the API objects over it.
class TovikPlatformClient {
 public:
  TovikPlatformClient(PlatformConfig config, std::function<void()> onRefreshFailed,
                      std::shared_ptr<MultiAccountTokenStore> tokenStore,
                      std::shared_ptr<base::HttpClient> client, AuthedHttp::Limits limits = {});
  // Declaring it also suppresses the implicit moves, and the unique_ptr members rule out copies,
  // so a client stays one object.
  ~TovikPlatformClient();

  AuthedHttp& authedHttp() const { return *authedHttp_; }
  AuthApi& auth() const { return *auth_; }
  OrganizationsApi& organizations() const { return *organizations_; }
  OwnershipTransfersApi& ownershipTransfers() const { return *ownershipTransfers_; }
  MembersApi& members() const { return *members_; }
  BillingApi& billing() const { return *billing_; }
  ProjectsApi& projects() const { return *projects_; }
  ReferralsApi& referrals() const { return *referrals_; }
  PublicationsApi& publications() const { return *publications_; }
  BuildsApi& builds() const { return *builds_; }
  SnapshotsApi& snapshots() const { return *snapshots_; }
  SnapshotSync& snapshotSync() const { return *snapshotSync_; }

  // Takes the token the caller found stale, or none by default, and hands it to the HTTP layer.
  base::Future<std::optional<std::string>> freshAccessToken(
      std::optional<std::string> staleToken = std::nullopt);
  void close();

 private:
  // Declaration order matters: this is built first, as the members below receive it.
  std::shared_ptr<AuthedHttp> authedHttp_;
  std::unique_ptr<AuthApi> auth_;
  std::unique_ptr<OrganizationsApi> organizations_;
  std::unique_ptr<OwnershipTransfersApi> ownershipTransfers_;
  std::unique_ptr<MembersApi> members_;
  std::unique_ptr<BillingApi> billing_;
  std::unique_ptr<ProjectsApi> projects_;
  std::unique_ptr<ReferralsApi> referrals_;
  std::unique_ptr<PublicationsApi> publications_;
  std::unique_ptr<BuildsApi> builds_;
  std::unique_ptr<SnapshotsApi> snapshots_;
  // Keeps a reference to the snapshots object, so it stays declared after it: built later,
  // destroyed earlier.
  std::unique_ptr<SnapshotSync> snapshotSync_;
};

}  // namespace tovik::platform
