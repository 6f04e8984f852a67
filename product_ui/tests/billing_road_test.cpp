/*
 * Walks one plan change through the billing controller, from price preview to active badge, with a
 * real HTTP client talking to a scripted server. The fixture builds the server and the tokens
 * first, then the client that needs both, then the controller that needs the client. Actions go in
 * as the strings the published rows carry, and results are read back from the published values.
 * Polling follows the fake clock, which moves when the test advances it, while answers arrive in
 * real time, so the test turns the loop until a state shows up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/billing_actions.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "platform/tests/platform_fakes.h"
#include "product_ui/data/billing_rows.h"

namespace tovik::product_ui {
namespace {

using base::Json;
using language::TovikValue;
using platform::testing::jsonAnswer;

// Positions in what BillingData publishes.
constexpr std::size_t kPlans = 0, kSubscription = 2, kPending = 10, kQuote = 11;

// The billing controller of the studio against a stand-in platform, on a hand-driven clock.
class BillingRoadTest : public ::testing::Test {
 protected:
  void start(const Json& routes) {
    api = std::make_unique<base::testing_http::ScriptedHttpServer>(Json{{"routes", routes}});
    base::waitFor(tokens.store->setCurrent(std::string("me@x")));
    base::waitFor(tokens.store->write({"road-access", "road-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, tokens.store,
        std::make_shared<base::CurlHttpClient>());
    billing = std::make_unique<platform::PlatformBillingController>(
        client, [this](std::string url) { opened.push_back(url); }, [] { return std::int64_t{700}; },
        [] { return true; });
  }

  // The stand-in answers on its own time: the loop turns until `done` holds.
  void runUntil(const std::function<bool()>& done) {
    // At one millisecond of sleep a turn, this gives up after 30 seconds or a little more. The
    // loop is drained before `done` is asked, so work already due counts in the first turn.
    for (int turn = 0; turn < 30000; ++turn) {
      loop.runUntilIdle();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // FAIL leaves this helper but not the calling test, which goes on to its next expectation.
    FAIL() << "the awaited state never came";
  }

  // Computed anew on each call, so a value read before a loop turn does not follow later changes.
  TovikValue published(std::size_t index) { return billingValues(*billing)[index]; }
  // An absent row reads as empty text, so a comparison with an expected label fails instead of
  // reaching into a missing map.
  std::string field(std::size_t index, const char* key) {
    const TovikValue row = published(index);
    return row.isNone() ? "" : row.asMap()->get(key).asText();
  }

  // The loop is built from the clock, so the clock has to be declared before it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  platform::testing::MemoryTokenStore tokens;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<platform::PlatformBillingController> billing;
  std::vector<std::string> opened;
};

TEST_F(BillingRoadTest, APlanChangeGoesFromItsPreviewToThePaidBadgeAfterPolling) {
  const std::string b = "/api/v1/billing/";
  Json routes = Json::object();
  routes[b + "plans"] = Json::array({jsonAnswer(
      Json::array({Json{{"code", "free"}, {"name", "Free"}},
                   Json{{"code", "pro"}, {"name", "Pro"}, {"priceKopecks", 99000}, {"tier", 1}}}))});
  routes[b + "credits/packs"] = Json::array({jsonAnswer(Json::array())});
  // Two answers in order: the first load sees the free plan, the read after the payment sees the
  // active one.
  routes[b + "subscription"] = Json::array(
      {jsonAnswer({{"plan", "free"}, {"status", "NONE"}}),
       jsonAnswer({{"plan", "pro"}, {"status", "ACTIVE"}, {"currentPeriodEnd", "2099-01-01T00:00:00Z"}})});
  routes[b + "payments"] = Json::array({jsonAnswer(Json::array())});
  routes[b + "credits/balance"] = Json::array({jsonAnswer({{"balance", 40}})});
  routes[b + "credits/history"] = Json::array({jsonAnswer({{"items", Json::array()}})});
  routes[b + "subscription/change-preview"] = Json::array({jsonAnswer(
      {{"mode", "NEW_SUBSCRIPTION"}, {"targetPlan", "pro"}, {"amountKopecks", 99000}, {"periodDays", 30}})});
  routes[b + "subscription/checkout"] =
      Json::array({jsonAnswer({{"paymentId", "pay-7"}, {"paymentUrl", "https://pay.example/pay-7"}})});
  routes[b + "payments/pay-7"] = Json::array({jsonAnswer({{"id", "pay-7"}, {"status", "PENDING"}}),
                                              jsonAnswer({{"id", "pay-7"}, {"status", "CONFIRMED"}})});
  start(routes);

  base::waitFor(billing->load());
  ASSERT_EQ(field(kSubscription, "badgeState"), "none");
  const TovikValue pro = published(kPlans).asList()->items.at(1);
  const std::string preview = pro.asMap()->get("action").asText();
  ASSERT_EQ(preview, "billing:preview:pro");

  EXPECT_TRUE(platform::handleBillingAction(*billing, preview));
  runUntil([&] { return !published(kQuote).isNone(); });
  EXPECT_EQ(field(kQuote, "targetPlanLabel"), "Pro");
  // 99000 kopecks are 990 roubles, and a no-break space keeps the sign beside the number.
  EXPECT_EQ(field(kQuote, "amountLabel"), "990\u00a0₽");

  EXPECT_TRUE(platform::handleBillingAction(*billing, field(kQuote, "confirmAction")));
  runUntil([&] { return !published(kPending).isNone(); });
  EXPECT_TRUE(published(kQuote).isNone()) << "the quote gives way to the pending payment";
  EXPECT_EQ(field(kPending, "code"), "pro");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://pay.example/pay-7"}));

  // The first check finds the payment still pending; the next one finds it paid.
  for (int check = 0; check < 2; ++check) {
    // The interval is asked for again in each round, so the step matches the wait the controller
    // is using then.
    clock.advance(billing->currentPollInterval());
    // A round ends either with another check scheduled or with no payment pending. Advancing
    // sooner could move the clock before the next timer exists.
    runUntil([&] { return billing->checkScheduled() || !billing->pendingPayment(); });
  }
  // The subscription comes in an answer of its own, so the end of the pending payment does not yet
  // mean that the badge has changed.
  runUntil([&] { return field(kSubscription, "badgeState") == "active"; });
  EXPECT_TRUE(published(kPending).isNone());
  EXPECT_EQ(field(kSubscription, "planLabel"), "Pro");
  EXPECT_FALSE(billing->checkScheduled());
}

}  // namespace
}  // namespace tovik::product_ui
