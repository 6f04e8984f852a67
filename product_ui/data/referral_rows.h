#pragma once

#include <vector>

#include "language/values/tovik_value.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

namespace tovik::platform {
class ReferralController;
}

namespace tovik::product_ui {

// What "ReferralData" publishes, in its order: standing, balances, upcoming, upcomingCount,
// clients, clientCount, payouts, payoutCount, requisites, loading, error, refusal, missing,
// missingLabel.
std::vector<language::TovikValue> referralValues(const platform::ReferralController& referrals);

render::TovikAsyncState referralShownState(const platform::ReferralController& referrals);

}  // namespace tovik::product_ui
