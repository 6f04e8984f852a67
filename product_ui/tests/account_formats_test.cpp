#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/client/account_model/account_state.h"
#include "platform/client/account_model/billing_records.h"
#include "product_ui/money_format.h"

namespace tovik::product_ui {
namespace {

const std::string kNbsp = "\u00A0";

TEST(MoneyFormatTest, KopecksShowWholeUnitsGroupedByThreesWithTheUnitAfterANoBreakSpace) {
  struct Case {
    std::int64_t kopecks;
    const char* currency;
    std::string shown;
  } cases[] = {
      {0, "RUB", "0" + kNbsp + "₽"},
      {99, "RUB", "0" + kNbsp + "₽"},
      {199, "RUB", "1" + kNbsp + "₽"},
      {99900, "RUB", "999" + kNbsp + "₽"},
      {150000, "RUB", "1" + kNbsp + "500" + kNbsp + "₽"},
      {12345600, "RUB", "123" + kNbsp + "456" + kNbsp + "₽"},
      {100000000, "RUB", "1" + kNbsp + "000" + kNbsp + "000" + kNbsp + "₽"},
      {150000, "USD", "1" + kNbsp + "500" + kNbsp + "USD"},
      {150000, "rub", "1" + kNbsp + "500" + kNbsp + "rub"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatKopecks(c.kopecks, c.currency), c.shown) << c.kopecks;
  EXPECT_EQ(formatKopecks(150000), "1" + kNbsp + "500" + kNbsp + "₽") << "roubles by default";
}

TEST(MoneyFormatTest, DatesArePaddedLocalDaysAndPlanNamesFallBackToTheirCode) {
  setenv("TZ", "Europe/Moscow", 1);
  tzset();
  std::tm local{};
  local.tm_year = 125;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 1;
  local.tm_isdst = -1;
  const platform::WallTime at = platform::WallClock::from_time_t(std::mktime(&local));
  EXPECT_EQ(formatDateShort(at), "05.03.2025");
  EXPECT_EQ(isoTimeText(at + std::chrono::milliseconds(7)), "2025-03-04T22:00:00.007Z")
      << "published times are UTC with milliseconds";
  unsetenv("TZ");
  tzset();

  std::vector<platform::BillingPlan> plans(2);
  plans[0].code = plans[1].code = "pro";
  plans[0].name = "Pro";
  plans[1].name = "Pro again";
  EXPECT_EQ(planNameFor(plans, "pro"), "Pro");
  EXPECT_EQ(planNameFor(plans, "team"), "team");
  EXPECT_EQ(planNameFor({}, "pro"), "pro");
}

TEST(AccountRecordsTest, SubscriptionAndPaymentFlagsFollowTheirFields) {
  using platform::BillingStatus;
  struct Case {
    const char* plan;
    BillingStatus status;
    const char* effective;
    bool hasPaidPlan, isPaid;
  } cases[] = {
      {"pro", BillingStatus::active, "pro", true, true},
      {"pro", BillingStatus::none, "pro", false, true},
      {"free", BillingStatus::active, "free", false, false},
      {"free", BillingStatus::pastDue, "pro", false, true},
      {"pro", BillingStatus::pastDue, "free", true, false},
  };
  for (const Case& c : cases) {
    platform::BillingSubscription s;
    s.plan = c.plan;
    s.status = c.status;
    s.effectivePlan = c.effective;
    EXPECT_EQ(s.hasPaidPlan(), c.hasPaidPlan) << c.plan;
    EXPECT_EQ(s.isPaid(), c.isPaid) << c.plan;
  }
  platform::BillingSubscription card;
  EXPECT_FALSE(card.hasCard());
  card.cardMask = "";
  EXPECT_FALSE(card.hasCard());
  card.cardMask = "**42";
  EXPECT_TRUE(card.hasCard());

  platform::PendingPayment pending;
  EXPECT_FALSE(pending.canReopen());
  pending.paymentUrl = "";
  EXPECT_FALSE(pending.canReopen());
  pending.paymentUrl = "https://pay.example/1";
  EXPECT_TRUE(pending.canReopen());

  platform::BillingQuote quote;
  quote.changed = true;
  quote.amountKopecks = 500;
  const platform::BillingQuote busy = quote.copyWith(std::nullopt, true, std::nullopt);
  EXPECT_TRUE(busy.busy);
  EXPECT_TRUE(busy.changed);
  EXPECT_EQ(busy.amountKopecks, 500);
}

TEST(AccountRecordsTest, InitialsTakeTheFirstTwoLatinOrBasicCyrillicLetters) {
  struct Case {
    std::optional<std::string> email;
    const char* initials;
  } cases[] = {
      {"a@example.com", "A"},  {"ivan.petrov@example.com", "IV"},
      {"j.2d@x", "JD"},        {"1234@example.com", "?"},
      {"ёжик@почта.рф", "ЖИ"}, {"юля", "ЮЛ"},
      {std::nullopt, "?"},     {"@example.com", "?"},
  };
  for (const Case& c : cases) {
    platform::AccountState state;
    state.email = c.email;
    EXPECT_EQ(state.initials(), c.initials) << c.email.value_or("(none)");
  }
}

TEST(AccountRecordsTest, ACopyNeverKeepsThePreviousError) {
  platform::AccountState failed = platform::AccountState::signedIn("me@example.com", "u-1");
  failed.error = platform::AccountError::badCredentials;
  EXPECT_FALSE(failed.copyWith().error);
  EXPECT_FALSE(failed.copyWith(platform::AccountError::weakPassword, true).error);
  const platform::AccountState other = failed.copyWith(platform::AccountError::weakPassword);
  EXPECT_EQ(other.error, platform::AccountError::weakPassword);
  EXPECT_EQ(other.userId, failed.userId);
  EXPECT_EQ(other.status, failed.status);
  EXPECT_NE(other, failed);
}

}  // namespace
}  // namespace tovik::product_ui
