/*
 * Connects billing markup to a BillingController in both directions. handleBillingAction splits an
 * action text into verb and argument and starts the matching operation, without waiting for its
 * result. billingStateJson takes a snapshot of the controller's state as JSON; what an operation
 * changed shows up in a later snapshot.
 */
#include "platform/client/controllers/billing_actions.h"

#include <functional>
#include <map>
#include <vector>

#include "base/json/json.h"
#include "platform/client/account_model/billing_controller.h"
#include "platform/client/api/authed_http.h"

namespace tovik::platform {
namespace {

const std::string kBillingPrefix = "billing:";

// Absent text becomes JSON null, while an empty text stays "".
base::Json optionalJson(const std::optional<std::string>& text) {
  return text ? base::Json(*text) : base::Json(nullptr);
}

}  // namespace

bool handleBillingAction(BillingController& controller, const std::string& action) {
  // Searching backwards from position 0 can match at the very start only, which makes this a
  // prefix test.
  if (action.rfind(kBillingPrefix, 0) != 0) return false;
  std::vector<std::string> pieces;
  // Splits at each colon: "billing:preview:pro" gives "billing", "preview" and "pro". A trailing
  // colon gives an empty last piece.
  for (std::size_t from = 0;;) {
    const std::size_t colon = action.find(':', from);
    pieces.push_back(action.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  // The prefix contains a colon, so there are at least two pieces; for "billing:" the verb is
  // empty and matches nothing below.
  const std::string& verb = pieces[1];
  // Pieces after the third are ignored: "billing:preview:a:b" previews "a".
  const std::string argument = pieces.size() >= 3 ? pieces[2] : std::string();
  // The handlers capture by reference, which holds because the chosen one runs before this
  // function returns and the map dies with it.
  const std::map<std::string, std::function<void()>> verbs = {
      {"preview",
       [&] {
         // Without a plan code there is nothing to preview, and the action counts as handled all
         // the same.
         if (!argument.empty()) (void)controller.previewChange(argument);
       }},
      {"confirm", [&] { (void)controller.confirmChange(); }},
      {"dismiss-quote", [&] { controller.dismissQuote(); }},
      {"attach-card", [&] { (void)controller.startAttachCard(); }},
      {"reopen-attach", [&] { (void)controller.reopenCardAttach(); }},
      {"dismiss-attach", [&] { controller.dismissCardAttach(); }},
      {"cancel-downgrade", [&] { (void)controller.cancelDowngrade(); }},
      {"credits",
       [&] {
         if (!argument.empty()) (void)controller.startCreditsCheckout(argument);
       }},
      {"cancel", [&] { (void)controller.cancel(); }},
      {"resume", [&] { (void)controller.resume(); }},
      {"detach", [&] { (void)controller.detachCard(); }},
      {"reopen", [&] { (void)controller.reopenPayment(); }},
      {"dismiss", [&] { controller.dismissPendingPayment(); }},
      {"refresh", [&] { (void)controller.load(); }},
  };
  if (const auto found = verbs.find(verb); found != verbs.end()) found->second();
  // Every action of the area is answered, so that no later dispatcher sees it.
  return true;
}

// Each key is written on every call, with null where the controller has no value, so a reader need
// not tell a missing key from an empty one.
base::Json billingStateJson(const BillingController& controller) {
  base::Json state = base::Json::object();
  base::Json plans = base::Json::array();
  // Plans and packs are reduced to their codes, and the credit history further down to its length.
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
  // Null means that no balance is known, which differs from a balance of 0.
  state["credits"] = controller.credits() ? base::Json(controller.credits()->amount) : base::Json(nullptr);
  state["creditHistory"] = controller.creditHistory().size();
  if (const auto& quote = controller.quote()) {
    state["quote"] = {{"targetPlan", quote->targetPlan},
                      {"mode", billingChangeModeName(quote->mode)},
                      {"amountKopecks", quote->amountKopecks},
                      {"changed", quote->changed},
                      {"busy", quote->busy}};
  } else {
    state["quote"] = nullptr;
  }
  if (const auto& pending = controller.pendingPayment()) {
    // paymentUrl is null for a payment that the platform reported as pending without giving a
    // page.
    state["pendingPayment"] = {
        {"paymentId", pending->paymentId},
        {"paymentUrl",
         pending->paymentUrl ? base::Json(withoutQuery(*pending->paymentUrl)) : base::Json(nullptr)},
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
