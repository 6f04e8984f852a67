/*
 * Checks how referral codes are read from text, how a remembered code is attributed once or
 * expires, and how the referral controller turns API answers into its standing, cabinet,
 * requisites and errors. Fixture tests call start() with routes relative to the referrals path,
 * then build the object under test over the resulting client. Each path gives its answers in
 * order, so the sequence of calls in a test decides which answer each call meets. The pending code
 * test keeps its own clock variable, which lets it pass days without waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/pending_referral.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/referrals_api.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_views.h"
#include "platform/client/controllers/platform_referral_controller.h"
#include "platform/client/controllers/referral_actions.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

const std::string kReferrals = "/api/v1/referrals/";

TEST(ReferralCodes, FromLinksAndBareCodes) {
  // Codes come out in lower case and may come bare, with blanks around them, or in the ref
  // parameter of a link. The table shows 3 characters refused and 4 accepted ("%41bcd" decodes to
  // "Abcd", then becomes "abcd"), 64 accepted and 65 refused. An encoded blank or a "!" gives no
  // code.
  const std::vector<std::pair<std::string, std::optional<std::string>>> table = {
      {"tovik://invite?ref=ABC_12", "abc_12"},
      {"https://tovik.site/join?utm=x&ref=Friend-2024&b=2#top", "friend-2024"},
      {"  Friend-2024 \n", "friend-2024"},
      {"abc", std::nullopt},
      {std::string(65, 'a'), std::nullopt},
      {std::string(64, 'A'), std::string(64, 'a')},
      {"https://tovik.site/join?ref=", std::nullopt},
      {"https://tovik.site/join?ref=%20", std::nullopt},
      {"https://tovik.site/join?ref=a!bcd", std::nullopt},
      {"https://tovik.site/join?ref=%41bcd", "abcd"},
      {"", std::nullopt},
      {"bad code", std::nullopt}};
  for (const auto& [text, code] : table) EXPECT_EQ(referralCodeFrom(text), code) << text;
  EXPECT_EQ(payoutRequisitesTypeFromWire("SOLE_PROPRIETOR"), PayoutRequisitesType::soleProprietor);
  // The match is case-sensitive: a wire name in lower case gives no type.
  EXPECT_FALSE(payoutRequisitesTypeFromWire("self_employed"));
}

// Keeps the code in a public field, so tests can look at what is stored without going through the
// future.
class MemoryCodeStore final : public ReferralCodeStore {
 public:
  base::Future<std::optional<StoredReferralCode>> read() override { return base::makeReadyFuture(stored); }
  base::Future<void> write(StoredReferralCode code) override {
    stored = std::move(code);
    return base::makeReadyFuture();
  }
  base::Future<void> clear() override {
    stored.reset();
    return base::makeReadyFuture();
  }
  std::optional<StoredReferralCode> stored;
};

// No account is set and no token written here, unlike in the publications fixture; the scripted
// server answers all the same.
class ReferralFixture : public ::testing::Test {
 protected:
  base::EventLoop loop;
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<TovikPlatformClient> client;
  int notified = 0;

  // May be called again within a test: the server and client are then replaced, and received()
  // starts from an empty list.
  void start(const std::map<std::string, std::vector<Json>>& routes) {
    Json script = Json::object();
    for (const auto& [path, answers] : routes) {
      Json list = Json::array();
      for (const Json& each : answers) list.push_back(each);
      script[kReferrals + path] = list;
    }
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", script}}, Transport::https);
    auto curl = std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    client = std::make_shared<TovikPlatformClient>(PlatformConfig{api->url("")}, [] {}, memory.store, curl);
  }
  // Compares the whole URL, so a request with a query string would not be counted.
  int count(const std::string& path) const {
    int found = 0;
    for (const auto& request : api->received()) found += request.url == kReferrals + path;
    return found;
  }
};

TEST_F(ReferralFixture, PendingCodesAreAttributedOnceAndExpire) {
  start({{"attribution", {testing::jsonAnswer(Json::object()), testing::jsonAnswer({{"code", "already"}}, 409),
                          testing::jsonAnswer(Json::object(), 500)}}});
  WallTime now = WallClock::now();
  auto store = std::make_shared<MemoryCodeStore>();
  // The clock reads now by reference, so adding hours to the variable moves time for the pending
  // referral.
  PendingReferral pending(client->referrals(), store, [&now] { return now; });

  base::waitFor(pending.remember("https://tovik.site/?ref=Team-One"));
  // Text without a code leaves the stored one untouched, so team-one is still there afterwards.
  base::waitFor(pending.remember("no code here!"));
  ASSERT_TRUE(store->stored);
  EXPECT_EQ(store->stored->code, "team-one");
  // 89 days is still inside the lifetime, so the code is sent, and dropped once the server has
  // accepted it.
  now += std::chrono::hours(24 * 89);
  base::waitFor(pending.attributeIfPending());
  EXPECT_FALSE(store->stored);
  // The source is "link" when remember() is given none.
  EXPECT_EQ(api->received().at(0).body, R"({"code":"team-one","source":"link"})");

  base::waitFor(pending.remember("Second", ReferralSource::onboarding));
  base::waitFor(pending.attributeIfPending());
  EXPECT_FALSE(store->stored) << "a 409 is an answer: the code is dropped";
  base::waitFor(pending.remember("third"));
  base::waitFor(pending.attributeIfPending());
  EXPECT_TRUE(store->stored) << "a 500 keeps the code for the next sign-in";
  // "third" was remembered at this same moment, so its age becomes exactly 90 days, which already
  // counts as expired. It is dropped without a request, and the count stays at the three attempts
  // made before.
  now += std::chrono::hours(24 * 90);
  base::waitFor(pending.attributeIfPending());
  EXPECT_FALSE(store->stored);
  EXPECT_EQ(count("attribution"), 3);
  // With nothing stored the call completes without a request.
  base::waitFor(pending.attributeIfPending());
  EXPECT_EQ(count("attribution"), 3);
}

// A full answer for "me", shared by the tests below.
const Json kMe = Json{{"code", "mine1"}, {"isPartner", true}, {"discountAvailable", true}, {"invitedCount", 3},
                      {"attribution", Json{{"code", "x"}, {"attributedAt", "2026-01-01"}}}};
// The available balance of 320000 kopecks is the figure behind the shortfall and reload checks
// further down.
const Json kDashboard = Json{{"balances", Json{{"availableKopecks", 320000}, {"pendingKopecks", 5}}},
                             {"payoutThresholdKopecks", 100000},
                             {"payoutRequests", Json::array({Json{{"id", "po-1"}, {"amountKopecks", 1}}})}};

TEST_F(ReferralFixture, LoadsRecordRequisitesAndRefusals) {
  // The three loads take the dashboard answers in turn: accepted, 403, accepted. The requisites
  // path answers 404 with requisites_not_found first and with not_found from then on.
  start({{"me", {testing::jsonAnswer(kMe)}},
         {"partner/dashboard", {testing::jsonAnswer(kDashboard), testing::jsonAnswer({{"code", "forbidden"}}, 403),
                                testing::jsonAnswer(kDashboard)}},
         {"partner/requisites", {testing::jsonAnswer({{"code", "requisites_not_found"}}, 404),
                                 testing::jsonAnswer({{"code", "not_found"}}, 404)}}});
  PlatformReferralController controller(client);
  auto listening = controller.addListener([this] { ++notified; });
  base::waitFor(controller.load());
  ASSERT_TRUE(controller.standing());
  EXPECT_EQ(controller.standing()->invitedCount, 3);
  EXPECT_EQ(controller.cabinet()->availableKopecks, 320000);
  EXPECT_EQ(controller.cabinet()->payouts.at(0).id, "po-1");
  EXPECT_FALSE(controller.requisites());
  // A 404 with the code requisites_not_found is a normal state, not a failure: the partner simply
  // has not filled them in.
  EXPECT_EQ(controller.requisitesState(), ReferralRequisitesState::notFilled);
  EXPECT_FALSE(controller.error());
  // One load tells its listeners twice.
  EXPECT_EQ(notified, 2);

  // A refused cabinet clears the standing too.
  base::waitFor(controller.load());
  EXPECT_FALSE(controller.standing());
  EXPECT_FALSE(controller.cabinet());
  EXPECT_EQ(controller.requisitesState(), ReferralRequisitesState::unknown);
  EXPECT_TRUE(controller.error());
  // A 404 with another code is a refusal.
  base::waitFor(controller.load());
  EXPECT_FALSE(controller.standing());
  // The error is text that contains the wire code, so it is searched for the code and not compared
  // whole.
  EXPECT_NE(controller.error()->find("not_found"), std::string::npos);

  // With this variable set to "none" the standing stays empty although "me" answers in full, while
  // the cabinet and requisites load as usual. It is set before the controller is created and
  // removed before the checks, so other tests in the process do not see it.
  setenv("TOVIK_DEBUG_REF", "none", 1);
  start({{"me", {testing::jsonAnswer(kMe)}}, {"partner/dashboard", {testing::jsonAnswer(kDashboard)}},
         {"partner/requisites", {testing::jsonAnswer({{"type", "SOLE_PROPRIETOR"}, {"inn", "7707"}, {"verified", true}})}}});
  PlatformReferralController debugged(client);
  base::waitFor(debugged.load());
  unsetenv("TOVIK_DEBUG_REF");
  EXPECT_FALSE(debugged.standing());
  EXPECT_TRUE(debugged.cabinet());
  EXPECT_EQ(debugged.requisites()->type, "SOLE_PROPRIETOR");
  EXPECT_EQ(debugged.requisitesState(), ReferralRequisitesState::verified);
}

TEST_F(ReferralFixture, PartnerActionsRecordTheirShortfall) {
  // The payout path is asked three times, in this order: a refusal with amounts, a 400 with an
  // empty body, and a success.
  start({{"partner/payout-requests",
          {testing::jsonAnswer({{"code", "insufficient_balance"}, {"requiredKopecks", 500000}, {"balanceKopecks", 320000}}, 409),
           testing::jsonAnswer(Json::object(), 400), testing::jsonAnswer({{"id", "po-2"}, {"amountKopecks", 100000}})}},
         {"partner/dashboard", {testing::jsonAnswer(kDashboard)}},
         {"partner/requisites", {testing::jsonAnswer({{"type", "SELF_EMPLOYED"}, {"verified", false}})}},
         {"partner/credits-purchase", {testing::jsonAnswer({{"packCode", "c100"}, {"credits", "many"}})}}});
  PlatformReferralController controller(client);
  base::waitFor(controller.requestPayout(500000));
  EXPECT_EQ(controller.actionError(), "insufficient_balance");
  // Required minus balance: 500000 - 320000 = 180000.
  EXPECT_EQ(controller.shortfallKopecks(), 180000);
  // An answer without a code is recorded as "unknown", and the shortfall of the previous attempt
  // is cleared.
  base::waitFor(controller.requestPayout(1));
  EXPECT_EQ(controller.actionError(), "unknown");
  EXPECT_FALSE(controller.shortfallKopecks());
  base::waitFor(controller.requestPayout(100000));
  EXPECT_FALSE(controller.actionError());
  // load() was not called in this test, so the cabinet can only come from the reload after the
  // payout.
  EXPECT_EQ(controller.cabinet()->availableKopecks, 320000) << "the cabinet reloads after a payout";

  // The arguments are bank account, bik, inn, name and type, an order that differs from the
  // body's. An unknown type is sent as SELF_EMPLOYED. Requisites answered with verified false show
  // as pending.
  base::waitFor(controller.saveRequisites("4070", "0445", "7707", "Ivan", "SOMETHING_ELSE"));
  EXPECT_EQ(controller.requisitesState(), ReferralRequisitesState::pending);
  const auto sent = api->received();
  // Requests are searched by method because payout and dashboard requests come before this one.
  const auto saved = std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.method == "PUT"; });
  ASSERT_NE(saved, sent.end());
  EXPECT_EQ(saved->body, R"({"type":"SELF_EMPLOYED","inn":"7707","name":"Ivan","bankAccount":"4070","bik":"0445"})");
  // An answer of the wrong shape is no refusal: it reaches the caller.
  EXPECT_THROW(base::waitFor(controller.buyCreditsWithBalance("c100")), WireTypeError);

  // The part after the first colon is a JSON list. Its name item holds a colon itself, so cutting
  // the action at every colon would break it. An action of another kind returns false.
  EXPECT_TRUE(handleReferralAction(controller, R"(referral.requisites:["SOLE_PROPRIETOR","7707","I:van","4070","0445"])"));
  EXPECT_FALSE(handleReferralAction(controller, "billing:refresh"));
}

TEST_F(ReferralFixture, ALateAnswerAfterClearChangesNothing) {
  // The delay of 300 ms keeps the "me" answer under way while clear() runs.
  start({{"me", {Json{{"status", 200}, {"delayMs", 300}, {"body", base::writeCompactJson(kMe)}}}},
         {"partner/dashboard", {testing::jsonAnswer(kDashboard)}},
         {"partner/requisites", {testing::jsonAnswer({{"verified", true}})}}});
  PlatformReferralController controller(client);
  // The future is not awaited yet: clear() has to come between the request and its answer. The
  // load must still complete, but the answer it brings belongs to a cleared state and is
  // discarded.
  base::Future<void> late = controller.load();
  controller.clear();
  base::waitFor(late);
  EXPECT_FALSE(controller.standing());
  EXPECT_FALSE(controller.cabinet());
  EXPECT_FALSE(controller.loading());
  EXPECT_EQ(controller.requisitesState(), ReferralRequisitesState::unknown);
}

}  // namespace
}  // namespace tovik::platform
