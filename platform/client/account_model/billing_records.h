/*
 * Holds the plain records that billing views read, with small helpers for questions several views
 * would ask. Money is kept in whole kopecks, and optionals mark what may be absent. The records do
 * no loading or checking of their own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/client/api/platform_tokens.h"

namespace tovik::platform {

// What the billing views show.
struct BillingPlan {
  std::string code, name;
  std::int64_t priceKopecks = 0;
  std::string currency;
  std::int64_t periodMonths = 1;
  std::string description;
  std::optional<std::string> family;
  std::int64_t tier = 0;
  // No value is distinct from a limit of 0, so test for presence before comparing.
  std::optional<std::int64_t> publicationLimit;
  bool referralIncome = false, referralDiscountEligible = false;
};

struct CreditPack {
  std::string code, name;
  std::int64_t priceKopecks = 0;
  std::string currency;
  std::int64_t credits = 0;
  std::string description;
};

enum class BillingStatus { active, pastDue, none };

struct BillingSubscription {
  std::string plan;
  BillingStatus status = BillingStatus::none;
  std::string effectivePlan;
  std::optional<WallTime> currentPeriodEnd;
  bool autoRenew = false;
  std::optional<std::string> cardMask, nextPlan;

  // An empty mask counts as no card, just like an absent one.
  bool hasCard() const { return cardMask && !cardMask->empty(); }
  // This asks about the plan subscribed to, while `isPaid` asks about the one in effect. With a
  // `plan` of "pro", a status of `pastDue` and an `effectivePlan` of "free", this is true and
  // `isPaid` is false.
  bool hasPaidPlan() const { return plan != "free" && status != BillingStatus::none; }
  bool isPaid() const { return effectivePlan != "free"; }
};

struct BillingPayment {
  std::string id, planCode;
  std::int64_t amountKopecks = 0;
  std::string status, purpose;
};

struct CreditBalance {
  std::int64_t amount = 0;
};

struct CreditEntry {
  std::string id, type;
  std::int64_t amount = 0, balanceAfter = 0;
  std::optional<WallTime> at;
  std::optional<std::string> project;
};

struct PendingPayment {
  std::string paymentId;
  std::optional<std::string> paymentUrl;
  std::string code;
  bool isCredits = false, failed = false;
  bool canReopen() const { return paymentUrl && !paymentUrl->empty(); }
};

struct CardAttach {
  std::string attachUrl;
  std::optional<std::string> previousCardMask;
  bool failed = false;
};

enum class BillingChangeMode { newSubscription, restart, samePeriod, periodChange, deferred };

struct BillingQuote {
  std::string targetPlan;
  BillingChangeMode mode = BillingChangeMode::newSubscription;
  std::int64_t amountKopecks = 0, creditKopecks = 0, remainingDays = 0, periodDays = 0;
  std::optional<std::string> currentPlan;
  std::optional<WallTime> currentPeriodEnd, newPeriodEnd, effectiveAt;
  bool changed = false, busy = false;

  // An empty argument keeps the current value, so `copyWith(std::nullopt, true, std::nullopt)`
  // changes `busy` alone. Passing false or 0 does overwrite, because presence is tested and not
  // the value.
  BillingQuote copyWith(std::optional<std::int64_t> amount, std::optional<bool> isBusy,
                        std::optional<bool> isChanged) const {
    BillingQuote copy = *this;
    if (amount) copy.amountKopecks = *amount;
    if (isBusy) copy.busy = *isBusy;
    if (isChanged) copy.changed = *isChanged;
    return copy;
  }
};

const char* billingStatusName(BillingStatus status);
const char* billingChangeModeName(BillingChangeMode mode);

}  // namespace tovik::platform
