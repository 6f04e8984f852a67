/*
 * Turns JSON answers about plans, payments and credits into value records. Unless it accepts null,
 * each fromJson first passes its input through wire::object, then reads members by name through
 * the wire helpers with the fallbacks given here. CheckoutResult hands its nested object to
 * SubscriptionView, and CreditHistoryPage reads a list of CreditEntryView. Reads cast to void have
 * no field to fill, yet they still fail the answer when the member has the wrong type.
 */
#include "platform/client/api/billing_views.h"

#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {


PlanView PlanView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  PlanView plan;
  plan.code = wire::text(o, "code");
  plan.name = wire::text(o, "name");
  plan.priceKopecks = wire::integer(o, "priceKopecks");
  // The fallbacks "RUB" here and 1 for periodMonths repeat the initial values in the struct, which
  // these assignments overwrite; change both places together.
  plan.currency = wire::text(o, "currency", "RUB");
  plan.periodMonths = wire::integer(o, "periodMonths", 1);
  plan.description = wire::text(o, "description");
  plan.family = wire::optionalText(o, "family");
  plan.tier = wire::integer(o, "tier");
  plan.publicationLimit = wire::optionalInteger(o, "publicationLimit");
  plan.referralIncome = wire::boolean(o, "referralIncome");
  plan.referralDiscountEligible = wire::boolean(o, "referralDiscountEligible");
  return plan;
}

CreditPackView CreditPackView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  // The values go in by position, so their order must be that of the struct's fields. Swapping two
  // strings, such as code and name, would still compile.
  return {wire::text(o, "code"), wire::text(o, "name"), wire::integer(o, "priceKopecks"), wire::text(o, "currency", "RUB"),
          wire::integer(o, "credits"), wire::text(o, "description")};
}

SubscriptionView SubscriptionView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  SubscriptionView view;
  const std::optional<std::string> plan = wire::optionalText(o, "plan");
  view.plan = plan.value_or("free");
  // Must follow the assignment to view.plan, which is the fallback: with plan "pro" and no
  // effectivePlan both become "pro", and with neither member both become "free".
  view.effectivePlan = wire::optionalText(o, "effectivePlan").value_or(view.plan);
  view.status = wire::text(o, "status", "NONE");
  view.currentPeriodEnd = wire::optionalText(o, "currentPeriodEnd");
  view.autoRenew = wire::boolean(o, "autoRenew");
  view.cardMask = wire::optionalText(o, "cardMask");
  view.nextPlan = wire::optionalText(o, "nextPlan");
  return view;
}

bool PaymentView::isTerminal() const {
  // A status outside these four, the empty text or another letter case included, counts as not
  // terminal.
  return status == "CONFIRMED" || status == "REJECTED" || status == "EXPIRED" || status == "REFUNDED";
}

PaymentView PaymentView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  (void)wire::optionalText(o, "creditPackCode");
  (void)wire::optionalText(o, "confirmedAt");
  PaymentView view;
  view.id = wire::text(o, "id");
  view.planCode = wire::text(o, "planCode");
  view.amountKopecks = wire::integer(o, "amountKopecks");
  view.currency = wire::text(o, "currency", "RUB");
  view.purpose = wire::text(o, "purpose");
  view.status = wire::text(o, "status");
  view.createdAt = wire::text(o, "createdAt");
  view.errorCode = wire::optionalText(o, "errorCode");
  return view;
}

CheckoutResult CheckoutResult::fromJson(const base::Json& json) {
  CheckoutResult result;
  // A null answer is accepted and gives a result with every field empty. The check has to come
  // before wire::object, which is for answers that carry an object.
  if (json.is_null()) return result;
  const base::Json& o = wire::object(json);
  (void)wire::optionalInteger(o, "amountKopecks");
  result.paymentId = wire::optionalText(o, "paymentId");
  result.paymentUrl = wire::optionalText(o, "paymentUrl");
  result.status = wire::optionalText(o, "status");
  // Without this member the field stays empty, which is not the same as a SubscriptionView holding
  // its "free" defaults.
  if (const base::Json* subscription = wire::optionalObject(o, "subscription"))
    result.subscription = SubscriptionView::fromJson(*subscription);
  return result;
}

ChangePreviewView ChangePreviewView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  ChangePreviewView view;
  view.mode = wire::text(o, "mode");
  view.currentPlan = wire::optionalText(o, "currentPlan");
  view.targetPlan = wire::text(o, "targetPlan");
  view.amountKopecks = wire::integer(o, "amountKopecks");
  view.creditKopecks = wire::integer(o, "creditKopecks");
  view.remainingDays = wire::integer(o, "remainingDays");
  view.periodDays = wire::integer(o, "periodDays");
  view.currentPeriodEnd = wire::optionalText(o, "currentPeriodEnd");
  view.newPeriodEnd = wire::optionalText(o, "newPeriodEnd");
  view.effectiveAt = wire::optionalText(o, "effectiveAt");
  return view;
}

CreditEntryView CreditEntryView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  return {wire::text(o, "id"),        wire::text(o, "type"),
          wire::integer(o, "amount"), wire::integer(o, "balanceAfter"),
          wire::text(o, "createdAt"), wire::optionalText(o, "projectSlug"),
          wire::optionalText(o, "projectName")};
}

CreditHistoryPage CreditHistoryPage::fromJson(const base::Json& json) {
  CreditHistoryPage page;
  // A null answer reads as an empty history, not as a failure.
  if (json.is_null()) return page;
  const base::Json& o = wire::object(json);
  (void)wire::optionalText(o, "nextCursor");
  // The cursor read above is not kept, so the page cannot tell its user whether more entries
  // follow.
  page.items = wire::listOf<CreditEntryView>(o, "items");
  return page;
}

}  // namespace tovik::platform
