#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "platform/client/api/referral_views.h"

namespace tovik::platform {

class AuthedHttp;

// The referral calls of the signed-in account. Non-2xx answers throw PlatformApiException.
class ReferralsApi {
 public:
  explicit ReferralsApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}

  base::Future<ReferralStatusView> me();
  base::Future<PartnerDashboardView> dashboard();
  // None when the partner has filed none ("requisites_not_found").
  base::Future<std::optional<PayoutRequisitesView>> requisites();
  base::Future<PayoutRequisitesView> saveRequisites(std::string bankAccount, std::string bik, std::string inn,
                                                    std::string name, PayoutRequisitesType type);
  base::Future<void> buyCreditsWithBalance(std::string packCode);
  base::Future<PayoutRequestView> requestPayout(std::int64_t amountKopecks);
  base::Future<void> attribute(std::string code, ReferralSource source);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
