/*
 * Binds the referral values and the shown state to one controller, which is the only object
 * listened to and is read anew at each call. The callbacks hold it by reference, so it must
 * outlive the definition and whatever runs those callbacks.
 */
#include "platform/client/account_model/referral_records.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/referral_rows.h"

namespace tovik::product_ui {

ProductDataDefinition referralDataDefinition(platform::ReferralController& referrals) {
  ProductDataDefinition definition;
  definition.name = "ReferralData";
  definition.summary =
      "Publishes the referral standing, the partner's balances and lists, and the payout requisites.";
  // These names pair by position with the list that referralValues returns; a new output needs its
  // value at the same place there.
  definition.outputs = {"standing",    "balances", "upcoming",    "upcomingCount", "clients",
                        "clientCount", "payouts",  "payoutCount", "requisites",    "loading",
                        "error",       "refusal",  "missing",     "missingLabel"};
  definition.sources = [&referrals] { return std::vector<quillon::Listenable*>{&referrals}; };
  definition.values = [&referrals](const ProductDataInputs&) { return referralValues(referrals); };
  definition.shownState = [&referrals] { return referralShownState(referrals); };
  // Each referral screen shown loads the cabinet afresh.
  definition.afterFirstFrame = [&referrals] { (void)referrals.load(); };
  return definition;
}

}  // namespace tovik::product_ui
