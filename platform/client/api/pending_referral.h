#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "platform/client/account_model/referral_records.h"

namespace tovik::platform {

class ReferralsApi;

// The referral code in a link's "ref" parameter or a bare code: 4 to 64 letters, digits, "_" or
// "-", in lower case; none otherwise.
std::optional<std::string> referralCodeFrom(const std::string& text);

// Remembers a referral code given before sign-in and attributes it to the account after.
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class PendingReferral {
 public:
  static constexpr std::chrono::seconds kCodeLifetime{90 * 24 * 3600};

  PendingReferral(ReferralsApi& api, std::shared_ptr<ReferralCodeStore> store,
                  std::function<WallTime()> now = [] { return WallClock::now(); });

  // A text without a code leaves an earlier code in place.
  base::Future<void> remember(std::string text, ReferralSource source = ReferralSource::link);
  base::Future<void> attributeIfPending();

 private:
  ReferralsApi& api_;
  std::shared_ptr<ReferralCodeStore> store_;
  std::function<WallTime()> now_;
};

}  // namespace tovik::platform
