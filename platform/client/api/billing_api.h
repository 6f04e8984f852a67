#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/billing_views.h"

namespace tovik::platform {

class AuthedHttp;

// The billing calls: public catalogues, the subscription and its actions, checkouts, credits and
// payments. Non-2xx answers throw PlatformApiException; ids go into the paths as they are.
class BillingApi {
 public:
  explicit BillingApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}

  base::Future<std::vector<PlanView>> plans();
  base::Future<std::vector<CreditPackView>> creditPacks();
  base::Future<SubscriptionView> subscription();
  base::Future<std::vector<PaymentView>> payments();
  base::Future<PaymentView> payment(std::string paymentId);
  base::Future<std::int64_t> creditsBalance();
  base::Future<CreditHistoryPage> creditsHistory();
  base::Future<CheckoutResult> creditsCheckout(std::string packCode);
  base::Future<ChangePreviewView> changePreview(std::string planCode);
  base::Future<CheckoutResult> checkout(std::string planCode, std::int64_t expectedAmountKopecks);
  base::Future<SubscriptionView> cancel();
  base::Future<SubscriptionView> resume();
  base::Future<SubscriptionView> cancelDowngrade();
  base::Future<SubscriptionView> detachCard();
  // The card page's address, or "" when the answer names none.
  base::Future<std::string> attachCard();

 private:
  base::Future<SubscriptionView> post_(std::string action);
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
