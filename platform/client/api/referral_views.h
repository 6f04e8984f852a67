/*
 * Declares the records read from referral answers, along with the enums for payout requisites and
 * for the source of a referral. The dashboard gathers balances, upcoming amounts, clients and
 * payout requests; the other records stand alone or serve as its list entries.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// Wire records of the referral programme; money in kopecks. A member of the wrong JSON type
// fails the whole answer with WireTypeError.
struct ReferralStatusView {
  std::string code;
  bool discountAvailable = false, isPartner = false;
  std::int64_t invitedCount = 0, invitedPaidCount = 0, lostIncomeKopecks = 0;
  static ReferralStatusView fromJson(const base::Json& json);
};

// Has no reader of its own: PartnerDashboardView::fromJson fills it by position, so keep the field
// order in step with that code.
struct ReferralBalances {
  std::int64_t pendingKopecks = 0, availableKopecks = 0, paidOutKopecks = 0, spentOnCreditsKopecks = 0;
};
struct ReferralUpcomingView {
  std::int64_t amountKopecks = 0;
  std::string availableAt;
  static ReferralUpcomingView fromJson(const base::Json& json);
};
struct ReferralClientView {
  std::string maskedEmail, attributedAt;
  std::int64_t totalAccruedKopecks = 0;
  std::optional<std::string> subscriptionStatus, lastPaymentAt;
  static ReferralClientView fromJson(const base::Json& json);
};
// Filled by position in fromJson; a new field in the middle would shift the values after it.
struct PayoutRequestView {
  std::string id;
  std::int64_t amountKopecks = 0;
  std::string status, createdAt;
  std::optional<std::string> decidedAt;
  static PayoutRequestView fromJson(const base::Json& json);
};
// A default-constructed one is a valid result, returned for a null answer.
struct PartnerDashboardView {
  ReferralBalances balances;
  std::int64_t payoutThresholdKopecks = 0;
  std::vector<ReferralUpcomingView> upcoming;
  std::vector<ReferralClientView> clients;
  std::vector<PayoutRequestView> payoutRequests;
  static PartnerDashboardView fromJson(const base::Json& json);
};

enum class PayoutRequisitesType { selfEmployed, soleProprietor };
const char* wireTextOf(PayoutRequisitesType type);
// Exactly one of the wire texts, else none.
std::optional<PayoutRequisitesType> payoutRequisitesTypeFromWire(const std::string& text);

struct PayoutRequisitesView {
  // None when the answer has no type or one that is not known here; the other members are still
  // filled.
  std::optional<PayoutRequisitesType> type;
  std::string inn, name, bankAccount, bik;
  bool verified = false;
  static PayoutRequisitesView fromJson(const base::Json& json);
};

// Read and checked; nothing of it is kept.
void checkReferralCreditsPurchase(const base::Json& json);

// The names sent to the server come from referralSourceName, not from the numeric values.
enum class ReferralSource { link, onboarding };
const char* referralSourceName(ReferralSource source);

}  // namespace tovik::platform
