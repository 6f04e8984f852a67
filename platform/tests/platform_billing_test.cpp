/*
 * Checks billing from the wire up: parsing of the records, the API calls over https, and the
 * controller that loads, quotes, checks out and watches payments and cards. BillingFixture scripts
 * the answers per path and builds the client and controller over them, recording the pages to open
 * and counting the change notices. Answers to a path are used in order, so the order of calls in a
 * test must follow its script. The watch tests put a fake clock under the loop: the test moves
 * time to the next check, then turns the loop in real time until the server's answer has been
 * handled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/billing_api.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_views.h"
#include "platform/client/controllers/billing_actions.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;
using std::chrono::seconds;

// start() and count() put this in front of their paths, so a test's "payments/p1" stands for
// "/api/v1/billing/payments/p1".
const std::string kBilling = "/api/v1/billing/";

TEST(BillingWire, RecordsTakeTheirDefaultsAndRefuseWrongTypes) {
  const PlanView plan = PlanView::fromJson(Json{{"code", "pro"}, {"priceKopecks", 1990.7}});
  EXPECT_EQ(plan.periodMonths, 1);
  // A fractional amount is cut, not rounded: 1990.7 becomes 1990.
  EXPECT_EQ(plan.priceKopecks, 1990);
  EXPECT_EQ(plan.currency, "RUB");
  EXPECT_FALSE(plan.publicationLimit);
  // Zero is a limit of its own and must stay distinct from a missing limit, which leaves the
  // optional empty.
  EXPECT_EQ(PlanView::fromJson(Json{{"publicationLimit", 0}}).publicationLimit, 0);
  // Wrong types are refused rather than converted: the text "3" is no tier, even though it reads
  // as a number.
  EXPECT_THROW(PlanView::fromJson(Json{{"tier", "3"}}), WireTypeError);
  EXPECT_THROW(PlanView::fromJson(Json{{"referralIncome", 1}}), WireTypeError);

  const SubscriptionView empty = SubscriptionView::fromJson(Json::object());
  EXPECT_EQ(empty.plan, "free");
  EXPECT_EQ(empty.effectivePlan, "free");
  EXPECT_EQ(empty.status, "NONE");
  EXPECT_FALSE(empty.autoRenew || empty.cardMask || empty.nextPlan);
  // Without an effective plan of its own, the record falls back to its plan, and to "free" when
  // both are missing.
  EXPECT_EQ(SubscriptionView::fromJson(Json{{"plan", "pro"}}).effectivePlan, "pro");

  // The comparison is exact. "confirmed" in lower case and an empty status both count as not yet
  // settled.
  for (const auto& [status, terminal] : std::vector<std::pair<std::string, bool>>{
           {"CONFIRMED", true}, {"REJECTED", true}, {"EXPIRED", true}, {"REFUNDED", true},
           {"PENDING", false}, {"confirmed", false}, {"", false}})
    EXPECT_EQ(PaymentView::fromJson(Json{{"status", status}}).isTerminal(), terminal) << status;

  // A checkout may answer with a page and a subscription at once; neither excludes the other.
  const CheckoutResult both = CheckoutResult::fromJson(
      Json{{"paymentUrl", "https://pay"}, {"subscription", Json{{"plan", "pro"}}}, {"amountKopecks", 5}});
  EXPECT_EQ(both.subscription->plan, "pro");
  // The checks reach into nested records: a subscription given as text, or a number in the list of
  // items, refuses the whole answer.
  EXPECT_THROW(CheckoutResult::fromJson(Json{{"subscription", "pro"}}), WireTypeError);
  EXPECT_THROW(CreditHistoryPage::fromJson(Json{{"items", Json::array({1})}}), WireTypeError);
}

// The loop outlives the client and controller: it is a base constructed before them.
struct RealLoop {
  base::EventLoop loop;
};
// The clock is declared first because the loop is constructed over it.
struct HandDrivenLoop {
  base::FakeClock clock;
  base::EventLoop loop{clock};
};

// A studio-sized fixture: the platform stand-in scripted per path and the client over it.
class BillingFixture {
 public:
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<TovikPlatformClient> client;
  std::unique_ptr<PlatformBillingController> controller;
  // The controller's callback for opening a page ends here, so tests can check the addresses and
  // no browser is started.
  std::vector<std::string> opened;
  int notified = 0;
  // Declared after the controller, so the listener is released before the controller is destroyed.
  quillon::ListenerHandle listening;

  // Needs the loop to exist already, since it waits on the store's futures. The account must be
  // made current before its tokens are written, as write() names no account.
  void start(const std::map<std::string, std::vector<Json>>& routes) {
    Json script = Json::object();
    for (const auto& [path, answers] : routes) {
      Json list = Json::array();
      for (const Json& each : answers) list.push_back(each);
      script[kBilling + path] = list;
    }
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", script}}, Transport::https);
    auto curl = std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"bill-access", "bill-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<TovikPlatformClient>(PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    // The last two callbacks feed the referral figures: a balance of 700 and an available
    // discount, which the test of the subscription actions reads back.
    controller = std::make_unique<PlatformBillingController>(
        client, [this](std::string url) { opened.push_back(url); }, [] { return std::int64_t{700}; },
        [] { return true; });
    listening = controller->addListener([this] { ++notified; });
  }
  std::vector<std::string> requests() const {
    std::vector<std::string> list;
    for (const auto& request : api->received()) list.push_back(request.method + " " + request.url);
    return list;
  }
  // Counts by prefix, so a query string doesn't matter, but "payments" would also count requests
  // to "payments/p1".
  int count(const std::string& path) const {
    int found = 0;
    for (const auto& request : api->received()) found += request.url.rfind(kBilling + path, 0) == 0;
    return found;
  }
};

class BillingApiTest : public ::testing::Test, public RealLoop, public BillingFixture {};

TEST_F(BillingApiTest, CallsCarryTheirPathsQueriesAndBodies) {
  // The paths with two answers test an empty case beside a filled one: plans answer 204 first, and
  // the balance answers the second time without a body.
  start({{"plans", {Json{{"status", 204}}, testing::jsonAnswer(Json::array({Json{{"code", "free"}}}))}},
         {"payments", {testing::jsonAnswer(Json::array({Json{{"id", "p1"}, {"status", "PENDING"}}}))}},
         {"payments/p1", {testing::jsonAnswer({{"id", "p1"}, {"status", "CONFIRMED"}})}},
         {"credits/balance", {testing::jsonAnswer({{"balance", 12.9}}), Json{{"status", 200}}}},
         {"subscription/checkout", {testing::jsonAnswer({{"code", "quote_mismatch"}, {"amountKopecks", 250000}}, 409)}},
         {"subscription/attach-card", {testing::jsonAnswer(Json::object())}},
         {"subscription/downgrade/cancel", {testing::jsonAnswer({{"plan", "pro"}, {"nextPlan", "free"}})}},
         {"subscription/change-preview", {testing::jsonAnswer({{"mode", "RESTART"}, {"targetPlan", "max"}})}}});
  BillingApi& billing = client->billing();
  EXPECT_TRUE(base::waitFor(billing.plans()).empty());
  EXPECT_EQ(base::waitFor(billing.plans()).at(0).code, "free");
  EXPECT_EQ(base::waitFor(billing.payments()).at(0).id, "p1");
  EXPECT_TRUE(base::waitFor(billing.payment("p1")).isTerminal());
  EXPECT_EQ(base::waitFor(billing.creditsBalance()), 12);
  // A successful answer without a body reads as a balance of zero, not as an error.
  EXPECT_EQ(base::waitFor(billing.creditsBalance()), 0);
  // Caught by hand because the exception's fields matter: the client offered 199000 and the
  // refusal brings the platform's own amount, 250000.
  try {
    base::waitFor(billing.checkout("max", 199000));
    FAIL() << "a refused checkout passed";
  } catch (const PlatformApiException& refused) {
    EXPECT_EQ(refused.code, "quote_mismatch");
    EXPECT_EQ(refused.amountKopecks, 250000);
  }
  // An answer without an attach URL gives an empty string and doesn't throw.
  EXPECT_EQ(base::waitFor(billing.attachCard()), "");
  EXPECT_EQ(base::waitFor(billing.cancelDowngrade()).nextPlan, "free");
  EXPECT_EQ(base::waitFor(billing.changePreview("max")).mode, "RESTART");

  // The indexes follow the calls above: 0 and 1 are the plans, 2 and 3 the payments, 4 and 5 the
  // balance, 6 the checkout, 7 the card, 8 the cancelled downgrade and 9 the preview.
  const auto sent = api->received();
  EXPECT_EQ(testing::headerOf(sent[0], "authorization"), "") << "the catalogue is public";
  EXPECT_EQ(testing::headerOf(sent[2], "authorization"), "Bearer bill-access");
  EXPECT_EQ(sent[2].url, kBilling + "payments?limit=20");
  EXPECT_EQ(sent[6].method, "POST");
  EXPECT_EQ(sent[6].body, R"({"planCode":"max","expectedAmountKopecks":199000})");
  EXPECT_EQ(sent[8].url, kBilling + "subscription/downgrade/cancel");
  EXPECT_EQ(sent[9].url, kBilling + "subscription/change-preview?planCode=max");
}

class BillingControllerTest : public ::testing::Test, public RealLoop, public BillingFixture {
 protected:
  // The variables belong to the whole process. One set in the developer's shell, or left by a test
  // that stopped early, would change what load() yields.
  void SetUp() override {
    unsetenv("TOVIK_DEBUG_SUB");
    unsetenv("TOVIK_DEBUG_PLANS_EMPTY");
  }
};

const Json kPlans = Json::array({Json{{"code", "free"}}, Json{{"code", "pro"}, {"priceKopecks", 99000}}});

TEST_F(BillingControllerTest, LoadAppliesEverythingOrNothingAndClearWins) {
  // Three loads use this script. The second meets the 500 from the payments; the third has its
  // subscription held back by 300 ms, which leaves time to clear while the request is still
  // running.
  start({{"plans", {testing::jsonAnswer(kPlans)}},
         {"credits/packs", {testing::jsonAnswer(Json::array({Json{{"code", "c100"}, {"credits", 100}}}))}},
         {"subscription", {testing::jsonAnswer({{"plan", "pro"}, {"status", "ACTIVE"}, {"currentPeriodEnd", "2026-03-01T10:00:00Z"}}),
                           testing::jsonAnswer({{"plan", "pro"}}), Json{{"status", 200}, {"delayMs", 300}, {"body", "{}"}}}},
         {"payments", {testing::jsonAnswer(Json::array()), testing::jsonAnswer({{"detail", "down"}}, 500), testing::jsonAnswer(Json::array())}},
         {"credits/balance", {testing::jsonAnswer({{"balance", 10}})}},
         {"credits/history", {testing::jsonAnswer({{"items", Json::array({Json{{"type", "DEBIT"}, {"amount", 5}, {"projectName", "Shop"}}})}})}}});
  base::waitFor(controller->loadPlans());
  ASSERT_EQ(controller->plans().size(), 2u);
  EXPECT_EQ(controller->creditPacks().at(0).credits, 100);
  // The catalogue load brings plans and credit packs and leaves the account's own data alone.
  EXPECT_FALSE(controller->subscription());
  EXPECT_FALSE(controller->loading());
  EXPECT_EQ(notified, 2);

  base::waitFor(controller->load());
  ASSERT_TRUE(controller->subscription());
  // The controller turns wire values into its own form: "ACTIVE" becomes an enum value and "DEBIT"
  // becomes "debit".
  EXPECT_EQ(controller->subscription()->status, BillingStatus::active);
  EXPECT_TRUE(controller->subscription()->currentPeriodEnd);
  EXPECT_EQ(controller->credits()->amount, 10);
  EXPECT_EQ(controller->creditHistory().at(0).type, "debit");
  EXPECT_EQ(controller->creditHistory().at(0).project, "Shop");
  EXPECT_FALSE(controller->error());

  // The payments fail: nothing of what did arrive is applied.
  base::waitFor(controller->load());
  // The second subscription answer was good, yet it isn't shown, and the values of the first load
  // are gone as well. A partly updated account never appears.
  EXPECT_FALSE(controller->subscription());
  EXPECT_FALSE(controller->credits());
  // The text comes from the "detail" field of the failed answer.
  EXPECT_EQ(controller->errorText(), "down");
  EXPECT_FALSE(controller->loading());

  // A clear right after a load wins over its late answers; the catalogues stay.
  base::Future<void> late = controller->load();
  controller->clear();
  // Waiting for the cleared load matters: checked earlier, the fields would be empty simply
  // because the answers hadn't come yet.
  base::waitFor(late);
  EXPECT_FALSE(controller->subscription());
  EXPECT_FALSE(controller->credits());
  EXPECT_FALSE(controller->loading());
  EXPECT_EQ(controller->plans().size(), 2u);
}

TEST_F(BillingControllerTest, DebugSwitchesShapeTheLoadedSubscription) {
  start({{"plans", {testing::jsonAnswer(kPlans)}}, {"subscription", {testing::jsonAnswer({{"plan", "pro"}, {"cardMask", "**42"}})}},
         {"payments", {testing::jsonAnswer(Json::array())}}, {"credits/balance", {testing::jsonAnswer({{"balance", 1}})}},
         {"credits/history", {testing::jsonAnswer(Json::object())}}});
  // "unknown" swaps both plan names for one that the list doesn't hold, while other fields such as
  // the card mask stay as the platform sent them.
  setenv("TOVIK_DEBUG_SUB", "unknown", 1);
  setenv("TOVIK_DEBUG_PLANS_EMPTY", "1", 1);
  base::waitFor(controller->load());
  EXPECT_EQ(controller->subscription()->plan, "plan_that_is_not_in_the_list");
  EXPECT_EQ(controller->subscription()->effectivePlan, "plan_that_is_not_in_the_list");
  EXPECT_EQ(controller->subscription()->cardMask, "**42");
  // The platform did answer with two plans; the switch hides them.
  EXPECT_TRUE(controller->plans().empty());
  setenv("TOVIK_DEBUG_SUB", "none", 1);
  base::waitFor(controller->load());
  EXPECT_FALSE(controller->subscription());
  // Cleared again here so that the switches don't reach tests that run later in this process.
  unsetenv("TOVIK_DEBUG_SUB");
  unsetenv("TOVIK_DEBUG_PLANS_EMPTY");
}

TEST_F(BillingControllerTest, QuotesAndTheirCheckouts) {
  const Json quote = testing::jsonAnswer({{"mode", "PERIOD_CHANGE"}, {"targetPlan", "pro"}, {"amountKopecks", 199000}});
  // The 503 is the third preview answer because a refused price fetches a quote itself: the first
  // preview takes one, the renewal the second, and the next preview fails. The five checkout
  // answers match the five confirmations that have a quote.
  start({{"subscription/change-preview", {quote, quote, testing::jsonAnswer({{"detail", "gone"}}, 503), quote, quote, quote, quote, quote}},
         {"subscription/checkout",
          {testing::jsonAnswer({{"code", "quote_mismatch"}, {"amountKopecks", 250000}}, 409),
           testing::jsonAnswer({{"paymentUrl", "https://pay.example/p?sig=x"}, {"paymentId", "pay-1"}, {"subscription", Json{{"plan", "pro"}}}}),
           testing::jsonAnswer({{"status", "PENDING"}}),
           testing::jsonAnswer(Json::object()),
           testing::jsonAnswer({{"subscription", Json{{"plan", "free"}, {"nextPlan", "basic"}}}})}},
         {"payments", {testing::jsonAnswer(Json::array({Json{{"id", "pay-0"}}}))}}});
  // No quote, and a busy one, do nothing.
  base::waitFor(controller->confirmChange());
  // Had this call reached the platform, it would also have used up the first checkout answer and
  // shifted the rest of the test.
  EXPECT_EQ(notified, 0);

  base::waitFor(controller->previewChange("pro"));
  EXPECT_EQ(controller->quote()->mode, BillingChangeMode::periodChange);
  // A changed price: the quote is renewed and marked, and it is no error.
  base::waitFor(controller->confirmChange());
  EXPECT_EQ(controller->notice(), "quote_changed");
  EXPECT_TRUE(controller->quote()->changed);
  // The renewed quote has to be free again, or the next confirmation would be ignored as busy.
  EXPECT_FALSE(controller->quote()->busy);
  EXPECT_FALSE(controller->error());

  // A page and a subscription: the page is followed and watched.
  base::waitFor(controller->confirmChange());
  EXPECT_FALSE(controller->quote());
  ASSERT_TRUE(controller->pendingPayment());
  EXPECT_EQ(controller->pendingPayment()->paymentId, "pay-1");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://pay.example/p?sig=x"}));
  EXPECT_TRUE(controller->checkScheduled());
  // Dismissing cancels the scheduled check along with the record, so none fires during the steps
  // that follow.
  controller->dismissPendingPayment();
  EXPECT_FALSE(controller->checkScheduled());

  // "PENDING" without an id keeps the quote.
  base::waitFor(controller->previewChange("pro"));
  EXPECT_EQ(controller->errorText(), "gone");
  // A preview that fails leaves no quote behind, so there is nothing to confirm until another
  // preview succeeds.
  EXPECT_FALSE(controller->quote());
  base::waitFor(controller->previewChange("pro"));
  base::waitFor(controller->confirmChange());
  EXPECT_EQ(controller->notice(), "payment_in_progress");
  // Without an id there is no payment to watch. The quote stays and is released, which lets the
  // next confirmation go out without a new preview.
  EXPECT_FALSE(controller->quote()->busy);

  // Neither a page nor a subscription.
  base::waitFor(controller->confirmChange());
  // The quote survives this outcome too: the confirmation below still sends it.
  EXPECT_EQ(controller->notice(), "checkout_no_outcome");
  EXPECT_EQ(controller->errorText(), "checkout answered with neither a payment URL nor a subscription");

  // A subscription on neither the target nor as the next plan: an earlier payment was applied.
  base::waitFor(controller->confirmChange());
  EXPECT_FALSE(controller->quote());
  // The quote was for "pro", but the answer shows "free" with "basic" to follow. That subscription
  // is applied as it came, and the notice explains why the asked plan is missing.
  EXPECT_EQ(controller->subscription()->plan, "free");
  EXPECT_EQ(controller->notice(), "previous_payment_applied");
}

TEST_F(BillingControllerTest, RenewalFailingKeepsTheRefusalsAmount) {
  const Json quote = testing::jsonAnswer({{"targetPlan", "pro"}, {"amountKopecks", 199000}});
  // The second preview answer, a 500, goes to the renewal that the refused price sets off.
  start({{"subscription/change-preview", {quote, testing::jsonAnswer(Json::object(), 500)}},
         {"subscription/checkout", {testing::jsonAnswer({{"code", "quote_mismatch"}, {"amountKopecks", 250000}}, 409)}}});
  base::waitFor(controller->previewChange("pro"));
  base::waitFor(controller->confirmChange());
  ASSERT_TRUE(controller->quote());
  EXPECT_EQ(controller->quote()->targetPlan, "pro");
  // With no renewed quote to show, the old one is kept and takes the refusal's amount, 250000 in
  // place of 199000. The customer still sees the price the platform will ask.
  EXPECT_EQ(controller->quote()->amountKopecks, 250000);
  EXPECT_TRUE(controller->quote()->changed);
  EXPECT_FALSE(controller->quote()->busy);
  EXPECT_EQ(controller->notice(), "quote_changed");
  // The failed renewal isn't reported; the changed quote and its notice are the whole outcome.
  EXPECT_FALSE(controller->error());
}

TEST_F(BillingControllerTest, SubscriptionActionsErrorTextsAndProxyCredits) {
  start({{"subscription/cancel", {testing::jsonAnswer({{"code", "nothing_to_cancel"}}, 409), testing::jsonAnswer(Json::object(), 500)}},
         {"subscription/resume", {testing::jsonAnswer({{"plan", "pro"}, {"autoRenew", true}})}},
         {"subscription", {testing::jsonAnswer({{"plan", "pro"}})}}, {"payments", {testing::jsonAnswer(Json::array())}},
         {"credits/balance", {testing::jsonAnswer({{"balance", 10}})}}, {"credits/history", {testing::jsonAnswer(Json::object())}}});
  controller->creditsReportedByProxy(50);
  EXPECT_FALSE(controller->credits()) << "before the first load nothing is reported";
  base::waitFor(controller->load());
  base::waitFor(controller->cancel());
  // A refusal with "nothing_to_cancel" means the wanted state already holds, so it counts as a
  // cancellation and not as an error.
  EXPECT_TRUE(controller->cancelled());
  EXPECT_FALSE(controller->error());
  EXPECT_EQ(controller->subscription()->plan, "pro");
  base::waitFor(controller->resume());
  EXPECT_TRUE(controller->subscription()->autoRenew);
  base::waitFor(controller->cancel());
  // An error answer without a "detail" falls back to its HTTP status.
  EXPECT_EQ(controller->errorText(), "HTTP 500");

  // Counted from here: 12.9 is cut to 12 and announced, 12.2 is again 12 and stays silent, and -3
  // is raised to 0 and announced. That makes two notices.
  notified = 0;
  controller->creditsReportedByProxy(12.9);
  EXPECT_EQ(controller->credits()->amount, 12);
  controller->creditsReportedByProxy(12.2);
  controller->creditsReportedByProxy(-3);
  EXPECT_EQ(controller->credits()->amount, 0);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(controller->referralBalanceKopecks(), 700);
  EXPECT_TRUE(controller->referralDiscountAvailable());

  EXPECT_TRUE(handleBillingAction(*controller, "billing:dismiss-quote"));
  // An action with the "billing:" prefix is reported as handled even when its plan is empty or its
  // name unknown. Another prefix returns false, which leaves the action to a different handler.
  EXPECT_TRUE(handleBillingAction(*controller, "billing:preview:"));
  EXPECT_TRUE(handleBillingAction(*controller, "billing:nothing"));
  EXPECT_FALSE(handleBillingAction(*controller, "builds:refresh"));
  EXPECT_EQ(billingStateJson(*controller)["subscription"]["plan"], "pro");
}

// The watches on a hand-driven clock: a check is due when the clock reaches it, and its request
// is answered by the stand-in before the clock moves again.
class BillingWatchTest : public ::testing::Test, public HandDrivenLoop, public BillingFixture {
 protected:

  // Runs the loop until `done` holds; the stand-in answers on its own time.
  void runUntil(const std::function<bool()>& done) {
    // The server answers in real time while the fake clock stands still, so each turn sleeps a
    // millisecond. The limit of 30000 turns, at least half a minute, keeps a lost answer from
    // hanging the run.
    for (int turn = 0; turn < 30000; ++turn) {
      loop.runUntilIdle();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal failure returns from this function alone; the calling test carries on with its next
    // statement.
    FAIL() << "the awaited state never came";
  }
  // Until the check that just fired has ended (scheduled again or settled).
  void settle() {
    // Call this after moving the clock. Before that the check is still scheduled and the wait
    // would end at once. The loop is turned before the condition is asked, so a due check has
    // already left the schedule by then.
    runUntil([this] { return controller->checkScheduled() || !watching(); });
  }
  // A failed record stays in the controller to be shown, but it is no longer watched, so its mere
  // presence isn't enough.
  bool watching() const {
    const auto& pending = controller->pendingPayment();
    const auto& card = controller->cardAttach();
    return (pending && !pending->failed) || (card && !card->failed);
  }
  // Moves to the next check and lets it finish.
  void nextCheck() {
    // The interval is read before the check runs, because a finished check may schedule the next
    // one with a longer interval.
    clock.advance(controller->currentPollInterval());
    settle();
  }
};

TEST(BillingWatchIntervals, GrowByFiveSecondsUpToAMinute) {
  // Five seconds for each attempt so far plus five: attempt 10 gives 55, attempt 11 gives 60, and
  // attempt 40 is held at 60.
  const std::vector<std::pair<int, int>> table = {{0, 5}, {1, 10}, {10, 55}, {11, 60}, {40, 60}};
  for (const auto& [attempt, expected] : table)
    EXPECT_EQ(PlatformBillingController::pollIntervalFor(attempt), seconds(expected)) << attempt;
}

TEST_F(BillingWatchTest, UnansweredPaymentChecksGiveUpAtTheFirstCheckAfterTheLimit) {
  // The payment's state answers with 503. A check that fails this way must not end the watch; only
  // the time limit does.
  start({{"credits/checkout", {testing::jsonAnswer({{"paymentUrl", "https://pay.example/c"}, {"paymentId", "pay-9"}})}},
         {"payments/pay-9", {testing::jsonAnswer({{"detail", "busy"}}, 503)}}});
  base::waitFor(controller->startCreditsCheckout("c100"));
  ASSERT_TRUE(controller->pendingPayment());
  EXPECT_TRUE(controller->pendingPayment()->isCredits);
  const base::TimePoint started = clock.now();

  // One millisecond short of the first interval nothing may have been sent; the next millisecond
  // makes the check due.
  clock.advance(seconds(5) - std::chrono::milliseconds(1));
  loop.runUntilIdle();
  EXPECT_EQ(count("payments/pay-9"), 0);
  clock.advance(std::chrono::milliseconds(1));
  settle();
  EXPECT_EQ(count("payments/pay-9"), 1);
  // The check at 5 seconds has already run, so the list starts with it and the loop adds the later
  // ones.
  std::vector<int> checkTimes{5};
  while (watching()) {
    nextCheck();
    checkTimes.push_back(static_cast<int>(std::chrono::duration_cast<seconds>(clock.now() - started).count()));
  }
  // The gaps grow by five seconds: 5, then 10, 15, 20 and 25 more.
  EXPECT_EQ(std::vector<int>(checkTimes.begin(), checkTimes.begin() + 5), (std::vector<int>{5, 15, 30, 50, 75}));
  // The first eleven gaps, 5 to 55, add up to 330 seconds. Nine more of 60 put the twentieth check
  // at 870, and the twenty-first comes at 930. That one finds the limit passed and gives up
  // without asking, hence 20 requests.
  EXPECT_EQ(checkTimes.back(), 930);
  EXPECT_EQ(count("payments/pay-9"), 20);
  EXPECT_TRUE(controller->pendingPayment()->failed);
  EXPECT_FALSE(controller->checkScheduled());
  EXPECT_FALSE(controller->error()) << "a watch that runs out marks its record instead";

  // Reopening watches again from a fresh deadline.
  base::waitFor(controller->reopenPayment());
  // One page from the checkout and one from reopening it.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(controller->checkScheduled());
}

TEST_F(BillingWatchTest, ConfirmedCreditPurchaseRefreshesCreditsAndPayments) {
  // The second checkout answer has a payment id but no page, for the last step of the test.
  start({{"credits/checkout", {testing::jsonAnswer({{"paymentUrl", "https://pay.example/c"}, {"paymentId", "pay-3"}}),
                               testing::jsonAnswer({{"paymentId", "pay-4"}})}},
         {"payments/pay-3", {testing::jsonAnswer({{"status", "PENDING"}}), testing::jsonAnswer({{"status", "CONFIRMED"}})}},
         {"credits/balance", {testing::jsonAnswer({{"balance", 140}})}},
         {"credits/history", {testing::jsonAnswer({{"items", Json::array({Json{{"type", "purchase"}, {"amount", 100}}})}})}},
         {"payments", {testing::jsonAnswer(Json::array({Json{{"id", "pay-3"}, {"status", "CONFIRMED"}}}))}}});
  base::waitFor(controller->startCreditsCheckout("c100"));
  nextCheck();
  EXPECT_TRUE(controller->checkScheduled());
  nextCheck();
  // A confirmed payment removes its record, whereas a failed one keeps it and marks it.
  EXPECT_FALSE(controller->pendingPayment());
  // settle() returns as soon as the watch is over, while the refresh it set off may still be on
  // its way, so the test waits for the payments to arrive.
  runUntil([this] { return !controller->payments().empty(); });
  ASSERT_TRUE(controller->credits());
  EXPECT_EQ(controller->credits()->amount, 140);
  EXPECT_EQ(controller->creditHistory().size(), 1u);
  EXPECT_EQ(controller->payments().at(0).status, "CONFIRMED");
  EXPECT_FALSE(controller->checkScheduled());

  // A checkout without a page is an error, and nothing is watched.
  base::waitFor(controller->startCreditsCheckout("c100"));
  EXPECT_EQ(controller->errorText(), "credits checkout answered without a payment URL");
  EXPECT_FALSE(controller->pendingPayment());
}

TEST_F(BillingWatchTest, ExpiredPaymentFailsAndBlocksNoCard) {
  start({{"credits/checkout", {testing::jsonAnswer({{"paymentUrl", "https://pay.example/c"}, {"paymentId", "pay-5"}})}},
         {"payments/pay-5", {testing::jsonAnswer({{"status", "PENDING"}}), testing::jsonAnswer({{"status", "EXPIRED"}})}}});
  base::waitFor(controller->startCreditsCheckout("c100"));
  base::waitFor(controller->startAttachCard());
  EXPECT_EQ(controller->notice(), "payment_in_progress");
  // The notice is given before anything is sent: a card can't be attached while a payment is being
  // watched.
  EXPECT_EQ(count("subscription/attach-card"), 0);
  nextCheck();
  nextCheck();
  ASSERT_TRUE(controller->pendingPayment());
  // The second check reads "EXPIRED", which is terminal but not a success. The record stays,
  // marked as failed, and no further check is scheduled.
  EXPECT_TRUE(controller->pendingPayment()->failed);
  EXPECT_FALSE(controller->checkScheduled());
}

TEST_F(BillingWatchTest, ANewCardMaskSettlesTheCardWatchAndTheSameOneNever) {
  // The subscription answers go to the load first and then to three checks: the same mask, a 503,
  // and the new mask "**22".
  start({{"subscription", {testing::jsonAnswer({{"plan", "pro"}, {"cardMask", "**11"}}), testing::jsonAnswer({{"plan", "pro"}, {"cardMask", "**11"}}),
                           testing::jsonAnswer({{"detail", "busy"}}, 503), testing::jsonAnswer({{"plan", "pro"}, {"cardMask", "**22"}})}},
         {"payments", {testing::jsonAnswer(Json::array())}}, {"credits/balance", {testing::jsonAnswer({{"balance", 0}})}},
         {"credits/history", {testing::jsonAnswer(Json::object())}},
         {"subscription/attach-card", {testing::jsonAnswer({{"attachUrl", "https://cards.example/a"}}), testing::jsonAnswer({{"code", "no"}}, 409)}}});
  // The load has to come first, since it tells the controller which card is attached now.
  base::waitFor(controller->load());
  base::waitFor(controller->startAttachCard());
  ASSERT_TRUE(controller->cardAttach());
  // The mask from before the attempt is what each check compares with. A subscription that still
  // shows "**11" says nothing about the new card.
  EXPECT_EQ(controller->cardAttach()->previousCardMask, "**11");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://cards.example/a"}));
  nextCheck();  // the same card
  nextCheck();  // the platform is busy
  EXPECT_TRUE(controller->cardAttach());
  nextCheck();  // a new card
  EXPECT_FALSE(controller->cardAttach());
  // The check that ends the watch also applies the subscription it fetched.
  EXPECT_EQ(controller->subscription()->cardMask, "**22");
  EXPECT_FALSE(controller->checkScheduled());

  base::waitFor(controller->startAttachCard());
  // A refused request opens no watch; the refusal is shown as an error.
  EXPECT_FALSE(controller->cardAttach());
  EXPECT_TRUE(controller->error());
}

TEST_F(BillingWatchTest, LoadAndClearStopTheWatch) {
  start({{"credits/checkout", {testing::jsonAnswer({{"paymentUrl", "https://pay.example/c"}, {"paymentId", "pay-6"}})}},
         {"payments/pay-6", {testing::jsonAnswer({{"status", "PENDING"}})}}});
  base::waitFor(controller->startCreditsCheckout("c100"));
  EXPECT_TRUE(controller->checkScheduled());
  controller->clear();
  EXPECT_FALSE(controller->checkScheduled());
  EXPECT_FALSE(controller->pendingPayment());
  // The first check would have been due after 5 seconds. Moving a full minute shows that clear()
  // removed the timer and not just the record.
  clock.advance(seconds(60));
  loop.runUntilIdle();
  EXPECT_EQ(count("payments/pay-6"), 0);
}

}  // namespace
}  // namespace tovik::platform
