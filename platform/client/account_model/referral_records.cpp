/*
 * Gives each requisites state its text; "unknown" leaves the switch by break and shares its return
 * with values outside the enumerators.
 */
#include "platform/client/account_model/referral_records.h"

namespace tovik::platform {

const char* referralRequisitesStateName(ReferralRequisitesState state) {
  switch (state) {
    case ReferralRequisitesState::notFilled: return "notFilled";
    case ReferralRequisitesState::pending: return "pending";
    case ReferralRequisitesState::verified: return "verified";
    case ReferralRequisitesState::unknown: break;
  }
  return "unknown";
}

}  // namespace tovik::platform
