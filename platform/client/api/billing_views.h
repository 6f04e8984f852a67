/*
 * Plain value records for plans, credit packs, subscriptions, payments and credit history, each
 * built from JSON by its own static fromJson. The initial values are what a record made without
 * JSON holds, and the optional fields keep an absent member apart from an empty text or a zero.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// Wire records of the billing API. Money is in kopecks; an absent currency is "RUB". A member of
// the wrong JSON type fails the whole answer with WireTypeError.
struct PlanView {
  std::string code, name;
  std::int64_t priceKopecks = 0;
  std::string currency = "RUB";
  std::int64_t periodMonths = 1;
  std::string description;
  std::optional<std::string> family;
  std::int64_t tier = 0;
  // Empty when the answer gives no limit. Test for that before use, since 0 is a value of its own.
  std::optional<std::int64_t> publicationLimit;
  bool referralIncome = false;
  bool referralDiscountEligible = false;
  static PlanView fromJson(const base::Json& json);
};

struct CreditPackView {
  std::string code, name;
  std::int64_t priceKopecks = 0;
  std::string currency = "RUB";
  std::int64_t credits = 0;
  std::string description;
  static CreditPackView fromJson(const base::Json& json);
};

struct SubscriptionView {
  std::string plan = "free";
  // When read from JSON this falls back to plan, and to "free" only if plan is absent too.
  std::string effectivePlan = "free";
  std::string status = "NONE";
  std::optional<std::string> currentPeriodEnd;
  bool autoRenew = false;
  std::optional<std::string> cardMask;
  std::optional<std::string> nextPlan;
  static SubscriptionView fromJson(const base::Json& json);
};

struct PaymentView {
  std::string id, planCode;
  std::int64_t amountKopecks = 0;
  std::string currency = "RUB";
  std::string purpose, status, createdAt;
  std::optional<std::string> errorCode;
  // "CONFIRMED", "REJECTED", "EXPIRED" or "REFUNDED", exactly.
  bool isTerminal() const;
  static PaymentView fromJson(const base::Json& json);
};

struct CheckoutResult {
  std::optional<std::string> paymentId, paymentUrl, status;
  // Filled when the answer carries a subscription object; a null answer leaves this and the three
  // texts empty.
  std::optional<SubscriptionView> subscription;
  static CheckoutResult fromJson(const base::Json& json);
};

struct ChangePreviewView {
  std::string mode;
  std::optional<std::string> currentPlan;
  std::string targetPlan;
  std::int64_t amountKopecks = 0, creditKopecks = 0, remainingDays = 0, periodDays = 0;
  std::optional<std::string> currentPeriodEnd, newPeriodEnd, effectiveAt;
  static ChangePreviewView fromJson(const base::Json& json);
};

struct CreditEntryView {
  std::string id, type;
  // fromJson fills this record by position, so swapping these two would still compile but exchange
  // their values.
  std::int64_t amount = 0, balanceAfter = 0;
  std::string createdAt;
  std::optional<std::string> projectSlug, projectName;
  static CreditEntryView fromJson(const base::Json& json);
};

struct CreditHistoryPage {
  std::vector<CreditEntryView> items;
  static CreditHistoryPage fromJson(const base::Json& json);
};

}  // namespace tovik::platform
