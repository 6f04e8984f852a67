/*
 * Makes the referral calls of the signed-in account. referralCall composes the request and the
 * shared AuthedHttp sends it; referralOne awaits the answer and converts it to a record. The two
 * calls that return nothing still await their answers, so a refusal reaches the caller as an
 * exception.
 */
#include "platform/client/api/referrals_api.h"

#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {
namespace {

const std::string kReferrals = "/api/v1/referrals/";

// The path is relative to the common prefix: "me" becomes "/api/v1/referrals/me".
ApiCall referralCall(std::string method, const std::string& path, std::optional<base::Json> body = std::nullopt) {
  ApiCall made;
  made.method = std::move(method);
  made.path = kReferrals + path;
  if (body) made.bodyJson = base::writeCompactJson(*body);
  return made;
}

template <class View>
base::Future<View> referralOne(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  // Null is replaced by an empty object before conversion, so readers that insist on an object can
  // run.
  co_return View::fromJson(answer.is_null() ? base::Json::object() : answer);
}

}  // namespace

base::Future<ReferralStatusView> ReferralsApi::me() {
  return referralOne<ReferralStatusView>(*http_, referralCall("GET", "me"));
}

base::Future<PartnerDashboardView> ReferralsApi::dashboard() {
  return referralOne<PartnerDashboardView>(*http_, referralCall("GET", "partner/dashboard"));
}

// Awaits inside the try so that a refusal can be caught here.
base::Future<std::optional<PayoutRequisitesView>> ReferralsApi::requisites() {
  try {
    base::Future<PayoutRequisitesView> read =
        referralOne<PayoutRequisitesView>(*http_, referralCall("GET", "partner/requisites"));
    co_return co_await read;
  } catch (const PlatformApiException& problem) {
    // Both must match to count as "none filed": a 404 with another code is rethrown, as is any
    // other status.
    if (problem.status != 404 || problem.code != "requisites_not_found") throw;
  }
  co_return std::nullopt;
}

// Four strings in a row, in an order that differs from PayoutRequisitesView, where inn and name
// come first; check the order at each call.
base::Future<PayoutRequisitesView> ReferralsApi::saveRequisites(std::string bankAccount, std::string bik,
                                                                std::string inn, std::string name,
                                                                PayoutRequisitesType type) {
  base::Json body = base::Json::object();
  body["type"] = wireTextOf(type);
  body["inn"] = inn;
  body["name"] = name;
  body["bankAccount"] = bankAccount;
  body["bik"] = bik;
  return referralOne<PayoutRequisitesView>(*http_, referralCall("PUT", "partner/requisites", body));
}

base::Future<void> ReferralsApi::buyCreditsWithBalance(std::string packCode) {
  base::Future<base::Json> sent =
      http_->sendJson(referralCall("POST", "partner/credits-purchase", base::Json{{"packCode", packCode}}));
  // The answer is checked only once the server has replied, so a type error thrown here does not
  // show that the purchase failed.
  checkReferralCreditsPurchase(co_await sent);
}

// The amount is in kopecks: 1500 roubles is 150000.
base::Future<PayoutRequestView> ReferralsApi::requestPayout(std::int64_t amountKopecks) {
  base::Json body = base::Json::object();
  body["amountKopecks"] = amountKopecks;
  return referralOne<PayoutRequestView>(*http_, referralCall("POST", "partner/payout-requests", body));
}

base::Future<void> ReferralsApi::attribute(std::string code, ReferralSource source) {
  base::Json body = base::Json::object();
  body["code"] = code;
  body["source"] = referralSourceName(source);
  base::Future<base::Json> sent = http_->sendJson(referralCall("POST", "attribution", body));
  // Awaited for its refusal alone; the content of the answer is not looked at.
  co_await sent;
}

}  // namespace tovik::platform
