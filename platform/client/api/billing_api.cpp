/*
 * Maps each billing action to one request under a common path prefix and decodes the answer into a
 * view, a list or a single field. Requests are put together by billingCall and sent by one of
 * three helpers chosen by the shape of the answer. Authentication, token refresh and the
 * exceptions for refused calls all come from AuthedHttp::sendJson.
 */
#include "platform/client/api/billing_api.h"

#include "platform/client/api/authed_http.h"
#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {
namespace {

// Ends in a slash, so the paths given to billingCall start without one: "plans" becomes
// "/api/v1/billing/plans".
const std::string kBilling = "/api/v1/billing/";

ApiCall billingCall(std::string method, const std::string& path, bool auth = true,
                    std::optional<TextMap> query = std::nullopt, std::optional<base::Json> body = std::nullopt) {
  ApiCall made;
  made.method = std::move(method);
  made.path = kBilling + path;
  made.auth = auth;
  made.query = std::move(query);
  // Serialized here, so the ApiCall holds finished text and a retry after a 401 sends the same
  // body.
  if (body) made.bodyJson = base::writeCompactJson(*body);
  return made;
}

// The coroutine holds only a reference to AuthedHttp, which has to outlive the call.
template <class View>
base::Future<View> billingOne(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  // sendJson gives null for an empty body; an empty object takes its place so that fromJson still
  // gets an object to read.
  co_return View::fromJson(answer.is_null() ? base::Json::object() : answer);
}

template <class View>
base::Future<std::vector<View>> billingList(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  // Unlike in billingOne, a null answer is handed on unchanged, so listAnswer decides what an
  // empty body means.
  co_return wire::listAnswer<View>(answer);
}

// For answers from which a single field is read rather than a whole view; null becomes an empty
// object here too.
base::Future<base::Json> billingObject(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  co_return answer.is_null() ? base::Json::object() : wire::object(answer);
}

}  // namespace

base::Future<std::vector<PlanView>> BillingApi::plans() {
  // With auth off, no bearer token is attached and no refresh is attempted, so the catalogue can
  // be requested while signed out.
  return billingList<PlanView>(*http_, billingCall("GET", "plans", false));
}
base::Future<std::vector<CreditPackView>> BillingApi::creditPacks() {
  return billingList<CreditPackView>(*http_, billingCall("GET", "credits/packs", false));
}
base::Future<SubscriptionView> BillingApi::subscription() {
  return billingOne<SubscriptionView>(*http_, billingCall("GET", "subscription"));
}
base::Future<std::vector<PaymentView>> BillingApi::payments() {
  // The limit is fixed and no further page is requested, so callers cannot ask for more than these
  // 20 through this method.
  return billingList<PaymentView>(*http_, billingCall("GET", "payments", true, TextMap{{"limit", "20"}}));
}
base::Future<PaymentView> BillingApi::payment(std::string paymentId) {
  return billingOne<PaymentView>(*http_, billingCall("GET", "payments/" + paymentId));
}
base::Future<std::int64_t> BillingApi::creditsBalance() {
  base::Future<base::Json> sent = billingObject(*http_, billingCall("GET", "credits/balance"));
  const base::Json answer = co_await sent;
  co_return wire::integer(answer, "balance");
}
base::Future<CreditHistoryPage> BillingApi::creditsHistory() {
  return billingOne<CreditHistoryPage>(*http_,
                                  billingCall("GET", "credits/history", true, TextMap{{"limit", "20"}}));
}
// AuthedHttp repeats this POST only after a 401 and a successful refresh. A timeout or any other
// status reaches the caller without a second attempt.
base::Future<CheckoutResult> BillingApi::creditsCheckout(std::string packCode) {
  return billingOne<CheckoutResult>(
      *http_, billingCall("POST", "credits/checkout", true, std::nullopt, base::Json{{"packCode", packCode}}));
}
base::Future<ChangePreviewView> BillingApi::changePreview(std::string planCode) {
  return billingOne<ChangePreviewView>(
      *http_, billingCall("GET", "subscription/change-preview", true, TextMap{{"planCode", planCode}}));
}
base::Future<CheckoutResult> BillingApi::checkout(std::string planCode, std::int64_t expectedAmountKopecks) {
  base::Json body = base::Json::object();
  body["planCode"] = planCode;
  // A whole number of kopecks, hundredths of a rouble, so 499 roubles are passed as 49900 and no
  // rounding arises.
  body["expectedAmountKopecks"] = expectedAmountKopecks;
  return billingOne<CheckoutResult>(*http_, billingCall("POST", "subscription/checkout", true, std::nullopt, body));
}
// These four differ only in the last part of the path: cancel() posts to
// "/api/v1/billing/subscription/cancel". Each returns the subscription decoded from the answer, so
// a separate subscription() call is not needed to read it.
base::Future<SubscriptionView> BillingApi::cancel() { return post_("cancel"); }
base::Future<SubscriptionView> BillingApi::resume() { return post_("resume"); }
base::Future<SubscriptionView> BillingApi::cancelDowngrade() { return post_("downgrade/cancel"); }
base::Future<SubscriptionView> BillingApi::detachCard() { return post_("detach-card"); }

base::Future<std::string> BillingApi::attachCard() {
  // Does not use post_, because the field wanted here is an address and not a subscription.
  base::Future<base::Json> sent = billingObject(*http_, billingCall("POST", "subscription/attach-card"));
  const base::Json answer = co_await sent;
  co_return wire::text(answer, "attachUrl");
}

base::Future<SubscriptionView> BillingApi::post_(std::string action) {
  // Sends no body, just the action in the path.
  return billingOne<SubscriptionView>(*http_, billingCall("POST", "subscription/" + action));
}

}  // namespace tovik::platform
