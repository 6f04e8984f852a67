/*
 * Shapes a referral controller's state into a list of values matched by position, and into the
 * state a screen shows. Standing and requisites are read on their own, while the balances and the
 * three lists come from the cabinet; until there is one, the lists are empty and their counts 0.
 * Money goes out as raw kopecks for logic, often with a formatted label beside it for display.
 */
#include "product_ui/data/referral_rows.h"

#include <algorithm>

#include "platform/client/account_model/referral_records.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/money_format.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

TovikValue referralCount(std::size_t n) { return TovikValue(static_cast<std::int64_t>(n)); }

TovikValue standingRow(const platform::ReferralController& referrals) {
  const auto& standing = referrals.standing();
  // An unknown standing is published as an empty value, not as a row of zeros, so documents can
  // tell the two apart.
  if (!standing) return {};
  return productRow({{"code", standing->code},
                     {"isPartner", standing->isPartner},
                     {"discountAvailable", standing->discountAvailable},
                     {"invitedCount", standing->invitedCount},
                     {"invitedPaidCount", standing->invitedPaidCount},
                     {"lostIncomeKopecks", standing->lostIncomeKopecks},
                     {"lostIncomeLabel", formatKopecks(standing->lostIncomeKopecks)}});
}

TovikValue balancesRow(const platform::ReferralCabinet& cabinet) {
  const std::int64_t available = cabinet.availableKopecks;
  const std::int64_t threshold = cabinet.payoutThresholdKopecks;
  // The cast to double keeps the fraction, which integer division would drop: 150000 available of
  // 500000 gives 0.3, and 600000 gives 1.0. A zero or negative threshold gives 0 instead of a
  // division by zero.
  const TovikValue progress =
      threshold > 0
          ? TovikValue(std::clamp(static_cast<double>(available) / static_cast<double>(threshold), 0.0, 1.0))
          : TovikValue(std::int64_t{0});
  // What is still to be earned, held between 0 and the threshold: 150000 of 500000 leaves 350000,
  // 600000 leaves 0, and a balance of -100 leaves 500000 rather than 500100. The max keeps the
  // upper bound from falling below the lower one, which std::clamp does not allow.
  const std::int64_t left =
      std::clamp<std::int64_t>(threshold - available, 0, std::max<std::int64_t>(threshold, 0));
  // The payout action carries the balance as it was when the row was built, for example
  // "referral.payout:150000"; it is given whether or not the threshold has been reached.
  return productRow({{"pendingKopecks", cabinet.pendingKopecks},
                     {"availableKopecks", available},
                     {"paidOutKopecks", cabinet.paidOutKopecks},
                     {"spentOnCreditsKopecks", cabinet.spentOnCreditsKopecks},
                     {"payoutThresholdKopecks", threshold},
                     {"payoutProgress", progress},
                     {"payoutAction", "referral.payout:" + std::to_string(available)},
                     {"availableLabel", formatKopecks(available)},
                     {"pendingLabel", formatKopecks(cabinet.pendingKopecks)},
                     {"paidOutLabel", formatKopecks(cabinet.paidOutKopecks)},
                     {"thresholdLabel", formatKopecks(threshold)},
                     {"leftToPayoutLabel", formatKopecks(left)}});
}

TovikValue requisitesRow(const platform::ReferralController& referrals) {
  // A named local, because `r` may refer to it until the row is built. Without requisites the row
  // therefore still has all its keys, with the state taken from the controller.
  const platform::ReferralRequisites none;
  const platform::ReferralRequisites& r = referrals.requisites() ? *referrals.requisites() : none;
  return productRow({{"state", platform::referralRequisitesStateName(referrals.requisitesState())},
                     {"type", r.type},
                     {"inn", r.inn},
                     {"name", r.name},
                     {"bankAccount", r.bankAccount},
                     {"bik", r.bik}});
}

}  // namespace

std::vector<TovikValue> referralValues(const platform::ReferralController& referrals) {
  std::vector<TovikValue> upcoming, clients, payouts;
  TovikValue balances;
  // Without a cabinet `balances` stays an empty value instead of a row of zeros.
  if (const auto& cabinet = referrals.cabinet()) {
    balances = balancesRow(*cabinet);
    for (const auto& each : cabinet->upcoming)
      upcoming.push_back(productRow({{"amountKopecks", each.amountKopecks},
                                     {"amountLabel", formatKopecks(each.amountKopecks)},
                                     {"availableAt", each.availableAt}}));
    for (const auto& each : cabinet->clients)
      clients.push_back(productRow({{"maskedEmail", each.maskedEmail},
                                    {"attributedAt", each.attributedAt},
                                    {"totalAccruedKopecks", each.totalAccruedKopecks},
                                    {"totalAccruedLabel", formatKopecks(each.totalAccruedKopecks)},
                                    {"subscriptionStatus", each.subscriptionStatus.value_or("")},
                                    {"lastPaymentAt", each.lastPaymentAt.value_or("")}}));
    for (const auto& each : cabinet->payouts)
      payouts.push_back(productRow({{"id", each.id},
                                    {"amountKopecks", each.amountKopecks},
                                    {"amountLabel", formatKopecks(each.amountKopecks)},
                                    {"status", each.status},
                                    {"createdAt", each.createdAt},
                                    {"decidedAt", each.decidedAt.value_or("")}}));
  }
  // Sizes are taken before the vectors are moved into the result. A braced list is evaluated from
  // left to right, so a size asked for there would come after the move and could no longer be
  // relied on.
  const std::size_t upcomingCount = upcoming.size(), clientCount = clients.size(),
                    payoutCount = payouts.size();
  const auto& missing = referrals.shortfallKopecks();
  const std::optional<std::string> error = referrals.error();
  // The order is the contract with the definition's outputs. The load error and the error of an
  // action are separate values, and a shortfall of 0 is still published as a number, while no
  // shortfall gives two empty values.
  return {standingRow(referrals),
          balances,
          TovikValue::list(std::move(upcoming)),
          referralCount(upcomingCount),
          TovikValue::list(std::move(clients)),
          referralCount(clientCount),
          TovikValue::list(std::move(payouts)),
          referralCount(payoutCount),
          requisitesRow(referrals),
          referrals.loading(),
          error ? TovikValue(*error) : TovikValue(),
          referrals.actionError() ? TovikValue(*referrals.actionError()) : TovikValue(),
          missing ? TovikValue(*missing) : TovikValue(),
          missing ? TovikValue(formatKopecks(*missing)) : TovikValue()};
}

// Loading wins over an earlier error, so a retry shows as loading. An action's error is not looked
// at, so a refused action leaves the screen's content in place.
render::TovikAsyncState referralShownState(const platform::ReferralController& referrals) {
  if (referrals.loading()) return render::TovikAsyncState::loading;
  return referrals.error() ? render::TovikAsyncState::error : render::TovikAsyncState::ready;
}

}  // namespace tovik::product_ui
