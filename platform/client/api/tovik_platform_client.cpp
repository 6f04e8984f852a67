/*
 * Wires the platform client together: one shared AuthedHttp is built from the configuration, token
 * store and HTTP client, and the API objects are built over it. Token refresh and closing are
 * passed straight to that shared layer, so they concern all the API objects at once.
 */
#include "platform/client/api/tovik_platform_client.h"

#include "platform/client/api/auth_api.h"
#include "platform/client/api/billing_api.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/referrals_api.h"
#include "platform/client/api/builds_api.h"
#include "platform/client/api/publications_api.h"
#include "platform/client/api/snapshot_sync.h"
#include "platform/client/api/workspace_apis.h"

namespace tovik::platform {

// Members are initialized in the order the class declares them, whatever the order here. The HTTP
// layer must come first because the others copy its pointer, and the snapshots API must precede
// the sync object, which keeps a reference to it.
TovikPlatformClient::TovikPlatformClient(PlatformConfig config, std::function<void()> onRefreshFailed,
                                         std::shared_ptr<MultiAccountTokenStore> tokenStore,
                                         std::shared_ptr<base::HttpClient> client, AuthedHttp::Limits limits)
    : authedHttp_(std::make_shared<AuthedHttp>(std::move(config), std::move(tokenStore),
                                               std::move(onRefreshFailed), std::move(client), limits)),
      auth_(std::make_unique<AuthApi>(authedHttp_)),
      organizations_(std::make_unique<OrganizationsApi>(authedHttp_)),
      ownershipTransfers_(std::make_unique<OwnershipTransfersApi>(authedHttp_)),
      members_(std::make_unique<MembersApi>(authedHttp_)),
      billing_(std::make_unique<BillingApi>(authedHttp_)),
      projects_(std::make_unique<ProjectsApi>(authedHttp_)),
      referrals_(std::make_unique<ReferralsApi>(authedHttp_)),
      publications_(std::make_unique<PublicationsApi>(authedHttp_)),
      builds_(std::make_unique<BuildsApi>(authedHttp_)),
      snapshots_(std::make_unique<SnapshotsApi>(authedHttp_)),
      snapshotSync_(std::make_unique<SnapshotSync>(authedHttp_, *snapshots_)) {}

// Defined here because destroying the unique_ptr members needs the complete API types, which the
// header only declares.
TovikPlatformClient::~TovikPlatformClient() = default;

base::Future<std::optional<std::string>> TovikPlatformClient::freshAccessToken(
    std::optional<std::string> staleToken) {
  return authedHttp_->freshAccessToken(std::move(staleToken));
}

void TovikPlatformClient::close() { authedHttp_->close(); }

}  // namespace tovik::platform
