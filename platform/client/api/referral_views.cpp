/*
 * Converts referral answers into records and maps the two referral enums to their wire texts.
 * Readers take members by key, and the dashboard reader builds its lists from the smaller records.
 * Some records are filled by position, so their values must follow the field order in the header.
 * The purchase check returns no record: its only effect is to throw on an unfit answer.
 */
#include "platform/client/api/referral_views.h"

#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {

ReferralStatusView ReferralStatusView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  // The attribution may be absent; when present, its members are read but not stored.
  if (const base::Json* attribution = wire::optionalObject(o, "attribution")) {
    (void)wire::optionalText(*attribution, "code");
    (void)wire::optionalText(*attribution, "attributedAt");
  }
  ReferralStatusView view;
  view.code = wire::text(o, "code");
  view.discountAvailable = wire::boolean(o, "discountAvailable");
  view.isPartner = wire::boolean(o, "isPartner");
  view.invitedCount = wire::integer(o, "invitedCount");
  view.invitedPaidCount = wire::integer(o, "invitedPaidCount");
  view.lostIncomeKopecks = wire::integer(o, "lostIncomeKopecks");
  return view;
}

ReferralUpcomingView ReferralUpcomingView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  return {wire::integer(o, "amountKopecks"), wire::text(o, "availableAt")};
}

ReferralClientView ReferralClientView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  return {wire::text(o, "maskedEmail"), wire::text(o, "attributedAt"), wire::integer(o, "totalAccruedKopecks"),
          wire::optionalText(o, "subscriptionStatus"), wire::optionalText(o, "lastPaymentAt")};
}

PayoutRequestView PayoutRequestView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  return {wire::text(o, "id"), wire::integer(o, "amountKopecks"), wire::text(o, "status"),
          wire::text(o, "createdAt"), wire::optionalText(o, "decidedAt")};
}

PartnerDashboardView PartnerDashboardView::fromJson(const base::Json& json) {
  PartnerDashboardView view;
  // A null answer gives the default dashboard: zero amounts and empty lists.
  if (json.is_null()) return view;
  const base::Json& o = wire::object(json);
  // Without "balances" the four amounts stay at zero.
  if (const base::Json* balances = wire::optionalObject(o, "balances")) {
    // Four integers of the same type by position: pending, available, paid out, spent on credits.
    // The compiler would not notice a swap.
    view.balances = {wire::integer(*balances, "pendingKopecks"), wire::integer(*balances, "availableKopecks"),
                     wire::integer(*balances, "paidOutKopecks"), wire::integer(*balances, "spentOnCreditsKopecks")};
  }
  view.payoutThresholdKopecks = wire::integer(o, "payoutThresholdKopecks");
  view.upcoming = wire::listOf<ReferralUpcomingView>(o, "upcoming");
  view.clients = wire::listOf<ReferralClientView>(o, "clients");
  view.payoutRequests = wire::listOf<PayoutRequestView>(o, "payoutRequests");
  return view;
}

// Any value but soleProprietor gives the self-employed text, so a new enumerator needs its own
// case here and a place in the list that payoutRequisitesTypeFromWire walks.
const char* wireTextOf(PayoutRequisitesType type) {
  return type == PayoutRequisitesType::soleProprietor ? "SOLE_PROPRIETOR" : "SELF_EMPLOYED";
}

// Compares against wireTextOf, so each spelling is kept in one place. The match is exact:
// "SOLE_PROPRIETOR" is found on the second pass, "sole_proprietor" gives none.
std::optional<PayoutRequisitesType> payoutRequisitesTypeFromWire(const std::string& text) {
  for (PayoutRequisitesType type : {PayoutRequisitesType::selfEmployed, PayoutRequisitesType::soleProprietor})
    if (text == wireTextOf(type)) return type;
  return std::nullopt;
}

PayoutRequisitesView PayoutRequisitesView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  PayoutRequisitesView view;
  // An unknown type text leaves the type empty instead of failing the whole answer.
  if (const auto type = wire::optionalText(o, "type")) view.type = payoutRequisitesTypeFromWire(*type);
  view.inn = wire::text(o, "inn");
  view.name = wire::text(o, "name");
  view.bankAccount = wire::text(o, "bankAccount");
  view.bik = wire::text(o, "bik");
  view.verified = wire::boolean(o, "verified");
  return view;
}

void checkReferralCreditsPurchase(const base::Json& json) {
  // An answer without content passes the check.
  if (json.is_null()) return;
  const base::Json& o = wire::object(json);
  (void)wire::optionalText(o, "packCode");
  for (const char* key : {"credits", "amountKopecks", "referralBalanceKopecks", "creditBalance"})
    (void)wire::optionalInteger(o, key);
}

// Everything except onboarding is sent as "link", so a further source would need its own case.
const char* referralSourceName(ReferralSource source) {
  return source == ReferralSource::onboarding ? "onboarding" : "link";
}

}  // namespace tovik::platform
