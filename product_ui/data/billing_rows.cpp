/*
 * Turns the billing controller's state into rows and labels that a document can show directly.
 * billingValues calls one row function per topic and returns the results in a fixed order;
 * billingShownState picks the loading, error or ready view separately. Commands are published as
 * text such as "billing:cancel", and an empty text means the command is not offered. Topics with
 * nothing to show, such as a missing quote, give a null value instead of a row. Nothing here
 * changes the controller.
 */
#include "product_ui/data/billing_rows.h"

#include <cmath>
#include <limits>

#include "platform/client/account_model/billing_controller.h"
#include "platform/client/api/platform_api_exception.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/money_format.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using platform::BillingPlan;

TovikValue listOf(std::vector<TovikValue> rows) { return TovikValue::list(std::move(rows)); }
TovikValue billingCount(std::size_t n) { return TovikValue(static_cast<std::int64_t>(n)); }
// Keeps a missing text apart from an empty one by giving null, unlike timeText and dateLabel,
// which turn a missing time into "".
TovikValue optionalText(const std::optional<std::string>& text) {
  return text ? TovikValue(*text) : TovikValue();
}
std::string timeText(const std::optional<platform::WallTime>& at) { return at ? isoTimeText(*at) : ""; }
std::string dateLabel(const std::optional<platform::WallTime>& at) { return at ? formatDateShort(*at) : ""; }

// The first plan with the code wins, and null means it is not listed. The pointer goes into the
// given vector, so it is valid only while that vector is unchanged.
const BillingPlan* planWithCode(const std::vector<BillingPlan>& plans, const std::string& code) {
  for (const BillingPlan& plan : plans)
    if (plan.code == code) return &plan;
  return nullptr;
}

std::string priceLabelOf(const std::vector<BillingPlan>& plans, const std::string& code) {
  const BillingPlan* plan = planWithCode(plans, code);
  return plan ? formatKopecks(plan->priceKopecks, plan->currency) : "";
}

// Whole-number division drops the remainder: 100000 kopecks over 12 months give 8333. The check
// also keeps a period of 0 from dividing by zero.
std::int64_t perMonth(const BillingPlan& plan) {
  return plan.periodMonths > 1 ? plan.priceKopecks / plan.periodMonths : plan.priceKopecks;
}

// Compares with the first one-month plan of the same family. For example, 100000 for 12 months is
// 8333 a month, which beats a monthly price of 10000. Without a family or a monthly sibling there
// is nothing to compare with, so the answer is false.
bool cheaperPerMonth(const BillingPlan& plan, const std::vector<BillingPlan>& plans) {
  if (plan.periodMonths <= 1 || !plan.family || plan.family->empty()) return false;
  for (const BillingPlan& other : plans)
    if (other.family == plan.family && other.periodMonths == 1) return perMonth(plan) < other.priceKopecks;
  return false;
}

TovikValue planRow(const BillingPlan& plan, const platform::BillingController& billing) {
  const std::vector<BillingPlan>& plans = billing.plans();
  const auto& subscription = billing.subscription();
  const BillingPlan* current = nullptr;
  // Stays null for the subscriber's own plan, without a subscription, or when the subscribed plan
  // is not listed; the row is then neither an upgrade nor a downgrade.
  if (subscription && subscription->plan != plan.code) current = planWithCode(plans, subscription->plan);
  // A loss in either tier or period makes a downgrade, even if the other one grows: going from
  // tier 1 for 12 months to tier 2 for 1 month counts as a downgrade. An upgrade therefore needs a
  // gain in one and no loss in the other.
  const bool isDowngrade =
      current && (plan.tier < current->tier || plan.periodMonths < current->periodMonths);
  const bool isUpgrade =
      current && !isDowngrade && (plan.tier > current->tier || plan.periodMonths > current->periodMonths);
  const std::string priceLabel = formatKopecks(plan.priceKopecks, plan.currency);
  const std::string halfLabel = formatKopecks(plan.priceKopecks / 2, plan.currency);
  // Both the controller and the plan must allow the discount. Then the half price is the displayed
  // one and the full price becomes the old one; otherwise the old price label is empty.
  const bool discounted = billing.referralDiscountAvailable() && plan.referralDiscountEligible;
  const bool isFree = plan.code == "free";
  // A plan without a publication limit publishes -1, so that the field is always a number.
  return productRow({{"code", plan.code},
                     {"name", plan.name},
                     {"family", plan.family.value_or("")},
                     {"tier", plan.tier},
                     {"priceKopecks", plan.priceKopecks},
                     {"totalKopecks", plan.priceKopecks},
                     {"pricePerMonthKopecks", perMonth(plan)},
                     {"cheaperPerMonth", cheaperPerMonth(plan, plans)},
                     {"priceLabel", priceLabel},
                     {"pricePerMonthLabel", formatKopecks(perMonth(plan), plan.currency)},
                     {"referralIncome", plan.referralIncome},
                     {"referralDiscountEligible", plan.referralDiscountEligible},
                     {"halfPriceLabel", halfLabel},
                     {"displayPriceLabel", discounted ? halfLabel : priceLabel},
                     {"oldPriceLabel", discounted ? priceLabel : std::string()},
                     {"currency", plan.currency},
                     {"periodMonths", plan.periodMonths},
                     {"description", plan.description},
                     {"publicationLimit", plan.publicationLimit.value_or(-1)},
                     {"purchasable", !isFree && plan.priceKopecks > 0},
                     {"action", isFree ? std::string() : "billing:preview:" + plan.code},
                     {"current", subscription && subscription->plan == plan.code},
                     {"isUpgrade", isUpgrade},
                     {"isDowngrade", isDowngrade}});
}

// Past due is tested before isPaid, so a late payment shows as "pastDue" whatever isPaid says.
const char* badgeState(const platform::BillingSubscription& s) {
  if (!s.hasPaidPlan()) return "none";
  if (s.status == platform::BillingStatus::pastDue) return "pastDue";
  return s.isPaid() ? "active" : "expired";
}

// The first matching case wins, so the order is the priority. A past-due plan is kept out of
// "expired" even when the effective plan is already free, but it reads "pastDue" only with a card
// and auto-renewal on; with no card it reads "noCard".
const char* renewalNote(const platform::BillingSubscription& s) {
  if (!s.hasPaidPlan()) return "none";
  if (s.effectivePlan == "free" && s.status != platform::BillingStatus::pastDue) return "expired";
  if (s.nextPlan == "free") return "switchToFree";
  if (!s.hasCard()) return "noCard";
  if (!s.autoRenew) return "autoRenewOff";
  if (s.status == platform::BillingStatus::pastDue) return "pastDue";
  return "renews";
}

TovikValue subscriptionRow(const platform::BillingController& billing) {
  const auto& maybe = billing.subscription();
  if (!maybe) return {};
  const platform::BillingSubscription& s = *maybe;
  const std::vector<BillingPlan>& plans = billing.plans();
  const bool cancelled = billing.cancelled();
  const bool pastDue = s.status == platform::BillingStatus::pastDue;
  auto action = [](bool offered, std::string text) { return offered ? text : std::string(); };
  // Cancel and resume can't both be offered, since one needs the subscription not cancelled and
  // the other needs it cancelled; both need a card. The renewal amount is that of the next plan if
  // one is set, otherwise of the present plan. Paying a past-due plan reuses the preview command
  // with the plan's own code.
  return productRow(
      {{"plan", s.plan},
       {"planLabel", planNameFor(plans, s.plan)},
       {"planKnown", planWithCode(plans, s.plan) != nullptr},
       {"effectivePlan", s.effectivePlan},
       {"effectivePlanLabel", planNameFor(plans, s.effectivePlan)},
       {"status", platform::billingStatusName(s.status)},
       {"autoRenew", s.autoRenew},
       {"cardMask", optionalText(s.cardMask)},
       {"nextPlan", optionalText(s.nextPlan)},
       {"nextPlanLabel", s.nextPlan ? planNameFor(plans, *s.nextPlan) : std::string()},
       {"currentPeriodEnd", s.currentPeriodEnd ? TovikValue(isoTimeText(*s.currentPeriodEnd)) : TovikValue()},
       {"periodEndLabel", dateLabel(s.currentPeriodEnd)},
       {"isPaid", s.isPaid()},
       {"hasPaidPlan", s.hasPaidPlan()},
       {"isPastDue", pastDue},
       {"cancelled", cancelled},
       {"renewalNote", renewalNote(s)},
       {"badgeState", badgeState(s)},
       {"renewalAmountLabel", priceLabelOf(plans, s.nextPlan.value_or(s.plan))},
       {"cancelAction", action(s.hasPaidPlan() && s.hasCard() && !cancelled, "billing:cancel")},
       {"resumeAction", action(cancelled && s.hasCard(), "billing:resume")},
       {"detachAction", action(s.hasCard(), "billing:detach")},
       {"attachCardAction", action(s.hasPaidPlan(), "billing:attach-card")},
       {"cancelDowngradeAction", action(s.nextPlan.has_value() && s.status == platform::BillingStatus::active,
                                        "billing:cancel-downgrade")},
       {"payAction", action(pastDue, "billing:preview:" + s.plan)}});
}

// An amount of 1 to 299 is low and 0 or less is exhausted, so the two flags never hold together;
// 300 sets neither.
TovikValue creditsRow(const platform::BillingController& billing) {
  if (!billing.credits()) return {};
  const std::int64_t amount = billing.credits()->amount;
  return productRow(
      {{"amount", amount}, {"isLow", amount >= 1 && amount <= 299}, {"isExhausted", amount <= 0}});
}

// Gives each pack's extra credits per kopeck, in percent over the worst-value pack. With 100
// credits for 10000 and 600 for 50000, the rates are 0.01 and 0.012, so the bonuses are 0 and 20.
// The result has one entry per pack in the same order, which packRows relies on when it indexes
// both.
std::vector<std::int64_t> packBonuses(const std::vector<platform::CreditPack>& packs) {
  double worst = 0;
  bool found = false;
  // Packs without a positive price and credits are left out of the baseline: a zero price can't be
  // divided by, and zero credits would make the worst rate 0.
  for (const platform::CreditPack& pack : packs)
    if (pack.priceKopecks >= 1 && pack.credits >= 1) {
      const double rate = static_cast<double>(pack.credits) / static_cast<double>(pack.priceKopecks);
      worst = found ? std::min(worst, rate) : rate;
      found = true;
    }
  std::vector<std::int64_t> bonuses;
  for (const platform::CreditPack& pack : packs) {
    // A pack that can't be rated still gets an entry, so the indexes stay aligned.
    if (worst <= 0 || pack.priceKopecks <= 0) {
      bonuses.push_back(0);
      continue;
    }
    const double rate = static_cast<double>(pack.credits) / static_cast<double>(pack.priceKopecks);
    const auto bonus = static_cast<std::int64_t>(std::round((rate / worst - 1) * 100));
    // Gains that round to less than 1 percent show no bonus. This also catches a pack with no
    // credits, whose rate of 0 comes out as -100.
    bonuses.push_back(bonus < 1 ? 0 : bonus);
  }
  return bonuses;
}

TovikValue packRows(const platform::BillingController& billing) {
  const std::vector<platform::CreditPack>& packs = billing.creditPacks();
  const std::vector<std::int64_t> bonuses = packBonuses(packs);
  const std::int64_t balance = billing.referralBalanceKopecks();
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const platform::CreditPack& pack = packs[i];
    // Only a bonus strictly above all the others marks the best pack. Bonuses 0, 10, 20 mark the
    // third; 0, 20, 20 mark none. The rounded percentages are compared, so nearly equal packs can
    // tie.
    bool best = bonuses[i] > 0;
    for (std::size_t j = 0; j < packs.size() && best; ++j)
      if (j != i && bonuses[j] >= bonuses[i]) best = false;
    // The referral command is offered as soon as the balance equals the price; there is no partial
    // payment from it here.
    rows.push_back(productRow(
        {{"code", pack.code},
         {"name", pack.name},
         {"priceKopecks", pack.priceKopecks},
         {"priceLabel", formatKopecks(pack.priceKopecks, pack.currency)},
         {"referralAction", balance >= pack.priceKopecks ? "referral.credits:" + pack.code : std::string()},
         {"credits", pack.credits},
         {"description", pack.description},
         {"bonusPercent", bonuses[i]},
         {"bestValue", best},
         {"action", "billing:credits:" + pack.code}}));
  }
  return listOf(std::move(rows));
}

TovikValue historyRows(const platform::BillingController& billing) {
  std::vector<TovikValue> rows;
  for (const platform::CreditEntry& entry : billing.creditHistory())
    rows.push_back(productRow({{"id", entry.id},
                               {"type", entry.type},
                               {"isDebit", entry.type == "debit"},
                               {"amount", entry.amount},
                               {"balanceAfter", entry.balanceAfter},
                               {"project", entry.project.value_or("")},
                               {"at", timeText(entry.at)}}));
  return listOf(std::move(rows));
}

// Plan names are looked up in the current plan list. Payments pass no currency to formatKopecks,
// whereas plans and packs pass their own.
TovikValue paymentRows(const platform::BillingController& billing) {
  std::vector<TovikValue> rows;
  for (const platform::BillingPayment& payment : billing.payments())
    rows.push_back(productRow({{"id", payment.id},
                               {"planCode", payment.planCode},
                               {"planLabel", planNameFor(billing.plans(), payment.planCode)},
                               {"purpose", payment.purpose},
                               {"status", payment.status},
                               {"amountLabel", formatKopecks(payment.amountKopecks)}}));
  return listOf(std::move(rows));
}

// Dismissing is offered for any pending payment, failed or not, while reopening depends on
// canReopen.
TovikValue pendingRow(const platform::BillingController& billing) {
  const auto& pending = billing.pendingPayment();
  if (!pending) return {};
  return productRow({{"code", pending->code},
                     {"isCredits", pending->isCredits},
                     {"failed", pending->failed},
                     {"reopenAction", pending->canReopen() ? "billing:reopen" : ""},
                     {"dismissAction", "billing:dismiss"}});
}

TovikValue quoteRow(const platform::BillingController& billing) {
  const auto& quote = billing.quote();
  if (!quote) return {};
  const std::vector<BillingPlan>& plans = billing.plans();
  // An absent current plan becomes "", and its label is then left empty without looking up a name.
  const std::string current = quote->currentPlan.value_or("");
  // While the quote is busy the confirm command is withheld, but dismissing stays available.
  return productRow({{"mode", platform::billingChangeModeName(quote->mode)},
                     {"isDeferred", quote->mode == platform::BillingChangeMode::deferred},
                     {"isZero", quote->amountKopecks == 0},
                     {"changed", quote->changed},
                     {"busy", quote->busy},
                     {"targetPlan", quote->targetPlan},
                     {"targetPlanLabel", planNameFor(plans, quote->targetPlan)},
                     {"targetPriceLabel", priceLabelOf(plans, quote->targetPlan)},
                     {"currentPlan", current},
                     {"currentPlanLabel", current.empty() ? std::string() : planNameFor(plans, current)},
                     {"amountKopecks", quote->amountKopecks},
                     {"amountLabel", formatKopecks(quote->amountKopecks)},
                     {"creditKopecks", quote->creditKopecks},
                     {"creditLabel", formatKopecks(quote->creditKopecks)},
                     {"remainingDays", quote->remainingDays},
                     {"periodDays", quote->periodDays},
                     {"currentPeriodEnd", timeText(quote->currentPeriodEnd)},
                     {"newPeriodEnd", timeText(quote->newPeriodEnd)},
                     {"effectiveAt", timeText(quote->effectiveAt)},
                     {"newPeriodEndLabel", dateLabel(quote->newPeriodEnd)},
                     {"effectiveAtLabel", dateLabel(quote->effectiveAt)},
                     {"confirmAction", quote->busy ? "" : "billing:confirm"},
                     {"dismissAction", "billing:dismiss-quote"}});
}

// Retrying sends the same command that starts attaching a card from the subscription row.
TovikValue cardAttachRow(const platform::BillingController& billing) {
  const auto& attach = billing.cardAttach();
  if (!attach) return {};
  return productRow({{"failed", attach->failed},
                     {"reopenAction", "billing:reopen-attach"},
                     {"retryAction", "billing:attach-card"},
                     {"dismissAction", "billing:dismiss-attach"}});
}

// The stored exception has to be rethrown to learn its type. A platform error returns its own
// code, or "" if it has none, and the notice is then not consulted. Any other exception is
// swallowed here and falls through to the notice, as does having no error.
std::string errorCode(const platform::BillingController& billing) {
  if (const std::exception_ptr error = billing.error()) {
    try {
      std::rethrow_exception(error);
    } catch (const platform::PlatformApiException& problem) {
      return problem.code.value_or("");
    } catch (...) {
    }
  }
  return billing.notice().value_or("");
}

}  // namespace

std::vector<TovikValue> billingValues(const platform::BillingController& billing) {
  std::vector<TovikValue> plans;
  for (const BillingPlan& plan : billing.plans()) plans.push_back(planRow(plan, billing));
  // Counted now because the braced list below is evaluated left to right, and its first element
  // moves the plans away.
  const std::size_t planCount = plans.size();
  TovikValue packs = packRows(billing);
  TovikValue history = historyRows(billing);
  TovikValue payments = paymentRows(billing);
  return {listOf(std::move(plans)),
          billingCount(planCount),
          subscriptionRow(billing),
          creditsRow(billing),
          packs,
          billingCount(billing.creditPacks().size()),
          history,
          billingCount(billing.creditHistory().size()),
          payments,
          billingCount(billing.payments().size()),
          pendingRow(billing),
          quoteRow(billing),
          cardAttachRow(billing),
          optionalText(billing.errorText()),
          errorCode(billing),
          !billing.loading()};
}

// Loading takes precedence, even when plans are already there. An error replaces the view only if
// there are no plans; with plans to show the state stays ready, and the error is still published
// through the error and errorCode values.
render::TovikAsyncState billingShownState(const platform::BillingController& billing) {
  if (billing.loading()) return render::TovikAsyncState::loading;
  if (!billing.error()) return render::TovikAsyncState::ready;
  return billing.plans().empty() ? render::TovikAsyncState::error : render::TovikAsyncState::ready;
}

}  // namespace tovik::product_ui
