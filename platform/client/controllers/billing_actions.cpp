#include "platform/client/controllers/billing_actions.h"

#include <functional>
#include <map>

#include "base/json/json.h"
#include "platform/client/account_model/billing_controller.h"
#include "platform/client/api/authed_http.h"

namespace tovik::platform {
namespace {

const std::string kBillingPrefix = "billing:";

base::Json optionalJson(const std::optional<std::string>& text) {
  return text ? base::Json(*text) : base::Json(nullptr);
}

}  // namespace

bool runBillingAction(BillingController& controller, const std::string& action) {
  if (action.rfind(kBillingPrefix, 0) != 0) return false;
  const std::string verb = action.substr(kBillingPrefix.size());
  const auto withArgument = [&verb](const std::string& name) -> std::optional<std::string> {
    const std::string head = name + ":";
    if (verb.rfind(head, 0) != 0 || verb.size() == head.size()) return std::nullopt;
    return verb.substr(head.size());
  };
  if (const auto plan = withArgument("preview")) {
    (void)controller.previewChange(*plan);
    return true;
  }
  if (const auto pack = withArgument("credits")) {
    (void)controller.startCreditsCheckout(*pack);
    return true;
  }
  const std::map<std::string, std::function<void()>> plain = {
      {"confirm", [&] { (void)controller.confirmChange(); }},
      {"dismiss-quote", [&] { controller.dismissQuote(); }},
      {"cancel", [&] { (void)controller.cancel(); }},
      {"resume", [&] { (void)controller.resume(); }},
      {"cancel-downgrade", [&] { (void)controller.cancelDowngrade(); }},
      {"detach", [&] { (void)controller.detachCard(); }},
      {"refresh", [&] { (void)controller.load(); }},
      {"reopen", [&] { (void)controller.reopenPayment(); }},
      {"dismiss", [&] { controller.dismissPendingPayment(); }},
      {"attach-card", [&] { (void)controller.startAttachCard(); }},
      {"reopen-attach", [&] { (void)controller.reopenCardAttach(); }},
      {"dismiss-attach", [&] { controller.dismissCardAttach(); }},
  };
  const auto found = plain.find(verb);
  if (found == plain.end()) return false;
  found->second();
  return true;
}

base::Json billingStateJson(const BillingController& controller) {
  base::Json state = base::Json::object();
  base::Json plans = base::Json::array();
  for (const BillingPlan& plan : controller.plans()) plans.push_back(plan.code);
  state["plans"] = plans;
  base::Json packs = base::Json::array();
  for (const CreditPack& pack : controller.creditPacks()) packs.push_back(pack.code);
  state["creditPacks"] = packs;
  if (const auto& subscription = controller.subscription()) {
    state["subscription"] = {{"plan", subscription->plan},
                             {"effectivePlan", subscription->effectivePlan},
                             {"status", billingStatusName(subscription->status)},
                             {"cardMask", optionalJson(subscription->cardMask)},
                             {"nextPlan", optionalJson(subscription->nextPlan)}};
  } else {
    state["subscription"] = nullptr;
  }
  base::Json payments = base::Json::array();
  for (const BillingPayment& payment : controller.payments())
    payments.push_back({{"id", payment.id}, {"status", payment.status}});
  state["payments"] = payments;
  state["credits"] = controller.credits() ? base::Json(controller.credits()->amount) : base::Json(nullptr);
  state["creditHistory"] = controller.creditHistory().size();
  if (const auto& quote = controller.quote()) {
    state["quote"] = {{"targetPlan", quote->targetPlan},       {"mode", billingChangeModeName(quote->mode)},
                      {"amountKopecks", quote->amountKopecks}, {"changed", quote->changed},
                      {"busy", quote->busy}};
  } else {
    state["quote"] = nullptr;
  }
  if (const auto& pending = controller.pendingPayment()) {
    state["pendingPayment"] = {
        {"paymentId", pending->paymentId},
        {"paymentUrl", pending->paymentUrl ? base::Json(withoutQuery(*pending->paymentUrl)) : base::Json(nullptr)},
        {"code", pending->code},
        {"isCredits", pending->isCredits},
        {"failed", pending->failed}};
  } else {
    state["pendingPayment"] = nullptr;
  }
  if (const auto& card = controller.cardAttach()) {
    state["cardAttach"] = {{"attachUrl", withoutQuery(card->attachUrl)}, {"failed", card->failed}};
  } else {
    state["cardAttach"] = nullptr;
  }
  state["notice"] = optionalJson(controller.notice());
  state["cancelled"] = controller.cancelled();
  state["loading"] = controller.loading();
  state["error"] = optionalJson(controller.errorText());
  return state;
}

}  // namespace tovik::platform
