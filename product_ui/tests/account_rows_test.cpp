#include <gtest/gtest.h>

#include "platform/client/api/platform_api_exception.h"
#include "product_ui/data/billing_rows.h"
#include "product_ui/data/referral_rows.h"
#include "product_ui/tests/fake_account_controllers.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// The published values by attribute name.
struct Published {
  std::map<std::string, TovikValue> values;
  const TovikValue& operator[](const std::string& name) const { return values.at(name); }
  const std::vector<TovikValue>& rows(const std::string& name) const {
    return values.at(name).asList()->items;
  }
};

Published billingPublished(const platform::BillingController& billing) {
  static const char* const names[] = {"plans",      "count",        "subscription",  "credits",
                                      "packs",      "packCount",    "creditHistory", "creditHistoryCount",
                                      "payments",   "paymentCount", "pending",       "quote",
                                      "cardAttach", "error",        "errorCode",     "loaded"};
  const std::vector<TovikValue> values = billingValues(billing);
  Published published;
  for (std::size_t i = 0; i < values.size(); ++i) published.values[names[i]] = values[i];
  return published;
}

TovikValue at(const TovikValue& row, const char* key) { return row.asMap()->get(key); }

platform::BillingPlan plan(std::string code, std::int64_t price, std::int64_t months = 1,
                           std::int64_t tier = 0, std::optional<std::string> family = std::nullopt) {
  platform::BillingPlan made;
  made.code = code;
  made.name = "Plan " + code;
  made.priceKopecks = price;
  made.currency = "RUB";
  made.periodMonths = months;
  made.tier = tier;
  made.family = std::move(family);
  return made;
}

platform::BillingSubscription subscription(std::string plan, platform::BillingStatus status,
                                           std::optional<std::string> card = "**42") {
  platform::BillingSubscription made;
  made.plan = plan;
  made.effectivePlan = plan;
  made.status = status;
  made.cardMask = std::move(card);
  made.autoRenew = true;
  return made;
}

TEST(BillingRowsTest, PlanRowsComparePeriodsAndTiersAgainstTheCurrentPlan) {
  fakes::FakeBilling billing;
  billing.planList = {plan("free", 0), plan("pro", 110000, 1, 1, "pro"),
                      plan("pro-year", 1200000, 12, 1, "pro"), plan("team", 300000, 1, 2),
                      plan("pro-twin", 110000, 1, 1)};
  billing.planList[1].publicationLimit = 5;
  Published none = billingPublished(billing);
  EXPECT_TRUE(none["subscription"].isNone());
  for (const TovikValue& row : none.rows("plans"))
    for (const char* flag : {"current", "isUpgrade", "isDowngrade"})
      EXPECT_EQ(at(row, flag), TovikValue(false));

  billing.subscribed = subscription("pro", platform::BillingStatus::active);
  const Published shown = billingPublished(billing);
  const auto& rows = shown.rows("plans");
  ASSERT_EQ(shown["count"], TovikValue(std::int64_t{5}));
  EXPECT_EQ(at(rows[0], "action"), TovikValue(""));
  EXPECT_EQ(at(rows[0], "purchasable"), TovikValue(false));
  EXPECT_EQ(at(rows[0], "isDowngrade"), TovikValue(true));
  EXPECT_EQ(at(rows[0], "publicationLimit"), TovikValue(std::int64_t{-1}));
  EXPECT_EQ(at(rows[1], "current"), TovikValue(true));
  EXPECT_EQ(at(rows[1], "isUpgrade"), TovikValue(false));
  EXPECT_EQ(at(rows[1], "publicationLimit"), TovikValue(std::int64_t{5}));
  EXPECT_EQ(at(rows[1], "action"), TovikValue("billing:preview:pro"));
  EXPECT_EQ(at(rows[2], "pricePerMonthKopecks"), TovikValue(std::int64_t{100000}));
  EXPECT_EQ(at(rows[2], "cheaperPerMonth"), TovikValue(true));
  EXPECT_EQ(at(rows[2], "isUpgrade"), TovikValue(true)) << "a longer period";
  EXPECT_EQ(at(rows[3], "isUpgrade"), TovikValue(true)) << "a higher tier";
  EXPECT_EQ(at(rows[4], "isUpgrade"), TovikValue(false)) << "same tier and period under another code";
  EXPECT_EQ(at(rows[4], "isDowngrade"), TovikValue(false));
  EXPECT_EQ(at(rows[1], "cheaperPerMonth"), TovikValue(false));
}

TEST(BillingRowsTest, TheReferralDiscountHalvesOnlyEligiblePlans) {
  fakes::FakeBilling billing;
  billing.planList = {plan("pro", 99900), plan("team", 300000)};
  billing.planList[0].referralDiscountEligible = true;
  billing.discount = true;
  const auto rows = billingPublished(billing).rows("plans");
  const std::string nbsp = "\u00A0";
  EXPECT_EQ(at(rows[0], "halfPriceLabel"), TovikValue("499" + nbsp + "₽"));
  EXPECT_EQ(at(rows[0], "displayPriceLabel"), TovikValue("499" + nbsp + "₽"));
  EXPECT_EQ(at(rows[0], "oldPriceLabel"), TovikValue("999" + nbsp + "₽"));
  EXPECT_EQ(at(rows[1], "displayPriceLabel"), TovikValue("3" + nbsp + "000" + nbsp + "₽"));
  EXPECT_EQ(at(rows[1], "oldPriceLabel"), TovikValue(""));
}

TEST(BillingRowsTest, TheSubscriptionRowsBadgeNoteAndActionsFollowItsState) {
  using platform::BillingStatus;
  struct Case {
    const char* name;
    platform::BillingSubscription subscription;
    bool cancelled;
    const char *badge, *note, *cancel, *resume, *attach, *pay, *cancelDowngrade;
  };
  auto with = [](platform::BillingSubscription s, auto change) {
    change(s);
    return s;
  };
  const Case cases[] = {
      {"active free", subscription("free", BillingStatus::active), false, "none", "none", "", "", "", "", ""},
      {"past-due free", subscription("free", BillingStatus::pastDue), false, "none", "none", "", "", "",
       "billing:preview:free", ""},
      {"active paid", subscription("pro", BillingStatus::active), false, "active", "renews", "billing:cancel",
       "", "billing:attach-card", "", ""},
      {"past-due paid", subscription("pro", BillingStatus::pastDue), false, "pastDue", "pastDue",
       "billing:cancel", "", "billing:attach-card", "billing:preview:pro", ""},
      {"expired", with(subscription("pro", BillingStatus::active), [](auto& s) { s.effectivePlan = "free"; }),
       false, "expired", "expired", "billing:cancel", "", "billing:attach-card", "", ""},
      {"to free", with(subscription("pro", BillingStatus::active), [](auto& s) { s.nextPlan = "free"; }),
       false, "active", "switchToFree", "billing:cancel", "", "billing:attach-card", "",
       "billing:cancel-downgrade"},
      {"no card", subscription("pro", BillingStatus::active, ""), false, "active", "noCard", "", "",
       "billing:attach-card", "", ""},
      {"no renewal", with(subscription("pro", BillingStatus::active), [](auto& s) { s.autoRenew = false; }),
       false, "active", "autoRenewOff", "billing:cancel", "", "billing:attach-card", "", ""},
      {"cancelled", subscription("pro", BillingStatus::active), true, "active", "renews", "",
       "billing:resume", "billing:attach-card", "", ""},
  };
  for (const Case& c : cases) {
    fakes::FakeBilling billing;
    billing.planList = {plan("free", 0), plan("pro", 99900)};
    billing.subscribed = c.subscription;
    billing.wasCancelled = c.cancelled;
    const TovikValue row = billingPublished(billing)["subscription"];
    EXPECT_EQ(at(row, "badgeState"), TovikValue(c.badge)) << c.name;
    EXPECT_EQ(at(row, "renewalNote"), TovikValue(c.note)) << c.name;
    EXPECT_EQ(at(row, "cancelAction"), TovikValue(c.cancel)) << c.name;
    EXPECT_EQ(at(row, "resumeAction"), TovikValue(c.resume)) << c.name;
    EXPECT_EQ(at(row, "attachCardAction"), TovikValue(c.attach)) << c.name;
    EXPECT_EQ(at(row, "payAction"), TovikValue(c.pay)) << c.name;
    EXPECT_EQ(at(row, "cancelDowngradeAction"), TovikValue(c.cancelDowngrade)) << c.name;
  }

  fakes::FakeBilling unknown;
  unknown.subscribed = subscription("gold", BillingStatus::active, std::nullopt);
  const TovikValue row = billingPublished(unknown)["subscription"];
  EXPECT_EQ(at(row, "planKnown"), TovikValue(false));
  EXPECT_EQ(at(row, "planLabel"), TovikValue("gold"));
  EXPECT_TRUE(at(row, "cardMask").isNone());
  EXPECT_TRUE(at(row, "currentPeriodEnd").isNone());
  EXPECT_EQ(at(row, "periodEndLabel"), TovikValue(""));
  EXPECT_EQ(at(row, "renewalAmountLabel"), TovikValue("")) << "the renewing plan is not listed";
}

TEST(BillingRowsTest, PacksGetTheirBonusOverTheWorstRateAndOneBestValue) {
  auto pack = [](std::string code, std::int64_t credits, std::int64_t price) {
    platform::CreditPack made;
    made.code = code;
    made.credits = credits;
    made.priceKopecks = price;
    made.currency = "RUB";
    return made;
  };
  fakes::FakeBilling billing;
  billing.packList = {pack("c100", 100, 10000), pack("c250", 250, 20000)};
  billing.referralBalance = 10000;
  auto rows = billingPublished(billing).rows("packs");
  EXPECT_EQ(at(rows[0], "bonusPercent"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(at(rows[1], "bonusPercent"), TovikValue(std::int64_t{25}));
  EXPECT_EQ(at(rows[0], "bestValue"), TovikValue(false));
  EXPECT_EQ(at(rows[1], "bestValue"), TovikValue(true));
  EXPECT_EQ(at(rows[0], "referralAction"), TovikValue("referral.credits:c100"));
  EXPECT_EQ(at(rows[1], "referralAction"), TovikValue("")) << "the referral balance does not cover it";
  EXPECT_EQ(at(rows[1], "action"), TovikValue("billing:credits:c250"));

  billing.packList = {pack("c100", 100, 10000), pack("a", 250, 20000), pack("b", 250, 20000)};
  rows = billingPublished(billing).rows("packs");
  EXPECT_EQ(at(rows[1], "bestValue"), TovikValue(false)) << "a shared highest bonus is nobody's best value";
  EXPECT_EQ(at(rows[2], "bestValue"), TovikValue(false));
}

TEST(BillingRowsTest, BalancesQuotesAndErrorsPublishTheirFlagsAndSlots) {
  struct BalanceCase {
    std::int64_t amount;
    bool low, exhausted;
  } balances[] = {
      {300, false, false}, {299, true, false}, {1, true, false}, {0, false, true}, {-4, false, true}};
  for (const BalanceCase& c : balances) {
    fakes::FakeBilling billing;
    billing.balance = platform::CreditBalance{c.amount};
    const TovikValue row = billingPublished(billing)["credits"];
    EXPECT_EQ(at(row, "isLow"), TovikValue(c.low)) << c.amount;
    EXPECT_EQ(at(row, "isExhausted"), TovikValue(c.exhausted)) << c.amount;
  }

  fakes::FakeBilling billing;
  billing.planList = {plan("pro", 99900)};
  platform::BillingQuote quote;
  quote.targetPlan = "pro";
  quote.mode = platform::BillingChangeMode::deferred;
  quote.amountKopecks = 50000;
  billing.quoted = quote;
  TovikValue row = billingPublished(billing)["quote"];
  EXPECT_EQ(at(row, "mode"), TovikValue("deferred"));
  EXPECT_EQ(at(row, "isDeferred"), TovikValue(true));
  EXPECT_EQ(at(row, "targetPriceLabel"), TovikValue("999\u00A0₽"));
  EXPECT_EQ(at(row, "confirmAction"), TovikValue("billing:confirm"));
  billing.quoted = quote.copyWith(std::nullopt, true, std::nullopt);
  row = billingPublished(billing)["quote"];
  EXPECT_EQ(at(row, "confirmAction"), TovikValue("")) << "a quote being confirmed";

  billing.pending = platform::PendingPayment{"pay-1", "", "pro", false, false};
  EXPECT_EQ(at(billingPublished(billing)["pending"], "reopenAction"), TovikValue(""));
  EXPECT_EQ(billingShownState(billing), render::TovikAsyncState::ready);

  platform::PlatformApiException refused(409);
  refused.code = "quote_mismatch";
  billing.failure = std::make_exception_ptr(refused);
  EXPECT_EQ(billingShownState(billing), render::TovikAsyncState::ready) << "plans on hand";
  Published failed = billingPublished(billing);
  EXPECT_EQ(failed["error"], TovikValue("it failed"));
  EXPECT_EQ(failed["errorCode"], TovikValue("quote_mismatch"));
  billing.planList.clear();
  EXPECT_EQ(billingShownState(billing), render::TovikAsyncState::error);
  billing.failure = nullptr;
  billing.code = "payment_in_progress";
  EXPECT_EQ(billingPublished(billing)["errorCode"], TovikValue("payment_in_progress"));
  billing.isLoading = true;
  EXPECT_EQ(billingShownState(billing), render::TovikAsyncState::loading);
  EXPECT_EQ(billingPublished(billing)["loaded"], TovikValue(false));
}

TEST(ReferralRowsTest, BalancesShowProgressTowardThePayoutThreshold) {
  struct Case {
    std::int64_t available, threshold;
    TovikValue progress;
    std::string left;
  } cases[] = {
      {150000, 500000, TovikValue(0.3), "3\u00A0500\u00A0₽"},
      {600000, 500000, TovikValue(1.0), "0\u00A0₽"},
      {150000, 0, TovikValue(std::int64_t{0}), "0\u00A0₽"},
  };
  for (const Case& c : cases) {
    fakes::FakeReferrals referrals;
    platform::ReferralCabinet cabinet;
    cabinet.availableKopecks = c.available;
    cabinet.payoutThresholdKopecks = c.threshold;
    referrals.cabinetValue = cabinet;
    const std::vector<TovikValue> values = referralValues(referrals);
    const TovikValue balances = values[1];
    EXPECT_EQ(at(balances, "payoutProgress"), c.progress) << c.available;
    EXPECT_EQ(at(balances, "leftToPayoutLabel"), TovikValue(c.left)) << c.available;
    EXPECT_EQ(at(balances, "payoutAction"), TovikValue("referral.payout:" + std::to_string(c.available)));
  }
}

TEST(ReferralRowsTest, WithoutACabinetTheListsAreEmptyAndRequisitesNameTheirState) {
  fakes::FakeReferrals referrals;
  std::vector<TovikValue> values = referralValues(referrals);
  EXPECT_TRUE(values[0].isNone());
  EXPECT_TRUE(values[1].isNone());
  for (int list : {2, 4, 6}) {
    EXPECT_TRUE(values[list].asList()->items.empty());
    EXPECT_EQ(values[list + 1], TovikValue(std::int64_t{0}));
  }
  EXPECT_EQ(at(values[8], "state"), TovikValue("unknown"));
  referrals.state = platform::ReferralRequisitesState::notFilled;
  values = referralValues(referrals);
  EXPECT_EQ(at(values[8], "state"), TovikValue("notFilled"));
  EXPECT_EQ(at(values[8], "inn"), TovikValue(""));

  referrals.refusal = "insufficient_balance";
  referrals.shortfall = 180000;
  referrals.failure = "conflict";
  values = referralValues(referrals);
  EXPECT_EQ(values[11], TovikValue("insufficient_balance"));
  EXPECT_EQ(values[12], TovikValue(std::int64_t{180000}));
  EXPECT_EQ(values[13], TovikValue("1\u00A0800\u00A0₽"));
  EXPECT_EQ(referralShownState(referrals), render::TovikAsyncState::error);
}

}  // namespace
}  // namespace tovik::product_ui
