/*
 * Drives the builds controller end to end: real HTTPS requests go to a scripted server, while a
 * fake sync service and a fake clock stand in for the project and for time. A test first calls
 * start() with its routes, which creates the server, the client and the controller, and then waits
 * on the futures the controller returns. Polling needs two steps: advancing the fake clock makes a
 * check due, and runUntil() pumps the event loop until the server's answer has arrived. The server
 * records its requests, so tests also check what was sent and how often.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/account_model/platform_sync_service.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_views.h"
#include "platform/client/controllers/platform_builds_controller.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

// The fields are public and read at each call, so a test can change the project, the revision or
// the unsynced flag halfway and the next controller call sees it. Futures come back already
// completed, which leaves the HTTP calls as the part that takes real time.
class ScriptedSync final : public PlatformSyncService {
 public:
  std::optional<std::string> projectId = "p1";
  std::vector<SyncBuildConfiguration> configured = {{"Android", "android", "app", std::nullopt},
                                                    {"Site", "web", "app", std::nullopt},
                                                    {"Kit", "ios", "brandkit", std::nullopt}};
  bool unsynced = false;
  // Equals the revisionId that task() writes, so scripted builds count as builds of the current
  // revision. It is also the second part of expected keys such as "p1:r1:Android:android".
  std::optional<std::string> revision = "r1";
  int ensured = 0;

  std::optional<std::string> linkedProjectId() const override { return projectId; }
  std::vector<SyncBuildConfiguration> configurations() const override { return configured; }
  // Exact match on the name. An unknown name gives nullopt, which the start("Missing") check
  // relies on.
  std::optional<SyncBuildConfiguration> configurationNamed(const std::string& name) const override {
    for (const auto& each : configured)
      if (each.name == name) return each;
    return std::nullopt;
  }
  base::Future<bool> hasUnsyncedChanges() override { return base::makeReadyFuture(unsynced); }
  base::Future<std::optional<std::string>> syncedRevisionId() override {
    return base::makeReadyFuture(revision);
  }
  // With no label here, the "r1" expected as the readiness label has to be the revision id.
  base::Future<std::optional<std::string>> syncedRevisionLabel() override {
    return base::makeReadyFuture(std::optional<std::string>());
  }
  // Clears the unsynced flag but hands back the same revision, so starting twice stays on r1 and
  // the two keys can differ only in their attempt suffix.
  base::Future<std::optional<std::string>> ensureRevision() override {
    ++ensured;
    unsynced = false;
    return base::makeReadyFuture(revision);
  }
  std::optional<std::string> projectSlug() const override { return std::string("shop"); }
};

// A base class of the fixture, so clock and loop are built before the fixture's own members and
// destroyed after them. The clock comes first because the loop is constructed from it.
struct BuildsClockLoop {
  base::FakeClock clock;
  base::EventLoop loop{clock};
};

class BuildsControllerTest : public ::testing::Test, public BuildsClockLoop {
 protected:
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<TovikPlatformClient> client;
  std::shared_ptr<ScriptedSync> sync = std::make_shared<ScriptedSync>();
  quillon::ValueNotifier<std::optional<std::string>> root{std::nullopt};
  // Declared last and therefore destroyed first, while the root, sync, client and server it was
  // built with still exist.
  std::unique_ptr<PlatformBuildsController> controller;

  // Turns each path into a list of answers, used in order. The last one repeats: in the half-hour
  // test a single "running" answer serves 601 checks. Nothing else in the fixture may touch api,
  // client or controller before this has run.
  void start(const std::map<std::string, std::vector<Json>>& routes) {
    Json script = Json::object();
    for (const auto& [path, answers] : routes) {
      Json list = Json::array();
      for (const Json& each : answers) list.push_back(each);
      script[path] = list;
    }
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", script}}, Transport::https);
    auto curl =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    client = std::make_shared<TovikPlatformClient>(
        PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    controller = std::make_unique<PlatformBuildsController>(client, sync, root, curl);
  }
  // Only POSTs are collected, in the order received, so the GETs of history and polling don't
  // disturb the comparison.
  std::vector<std::string> keys() const {
    std::vector<std::string> found;
    for (const auto& request : api->received())
      if (request.method == "POST") found.push_back(testing::headerOf(request, "idempotency-key"));
    return found;
  }
  // The fake clock stands still here, but the server answers in real time, hence the real 1 ms
  // sleep between turns. 30000 turns give at least 30 seconds before giving up. FAIL() leaves only
  // this function; the calling test goes on with its next line.
  void runUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 30000; ++turn) {
      loop.runUntilIdle();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the awaited state never came";
  }
};

// Leaves out the configuration name, so a build that reports "Android" got it from the controller,
// not from the server.
Json task(const std::string& id, const std::string& status) {
  return {{"taskId", id}, {"status", status}, {"target", "android"}, {"revisionId", "r1"}};
}

TEST(BuildsAccessTest, FromRefusals) {
  // An empty code becomes an empty body, not a JSON object with an empty code, so those cases are
  // decided by status and current access alone.
  const auto from = [](int status, const std::string& code, BuildsAccess current) {
    const std::string body = code.empty() ? "" : base::writeCompactJson(Json{{"code", code}});
    return PlatformBuildsController::accessFrom(PlatformApiException::fromResponse(status, body, {}),
                                                current);
  };
  // A known code outweighs the status: even a 500 with this code means a missing subscription.
  EXPECT_EQ(from(500, "subscription_required", BuildsAccess::ok), BuildsAccess::subscriptionRequired);
  EXPECT_EQ(from(409, "publication_limit_reached", BuildsAccess::ok), BuildsAccess::publicationLimitReached);
  EXPECT_EQ(from(401, "", BuildsAccess::ok), BuildsAccess::signedOut);
  EXPECT_EQ(from(403, "", BuildsAccess::ok), BuildsAccess::forbidden);
  // Refusals that say nothing new keep the current access: signedOut survives a 403 with an
  // unknown code, and forbidden survives a 409 without one.
  EXPECT_EQ(from(403, "other", BuildsAccess::signedOut), BuildsAccess::signedOut);
  EXPECT_EQ(from(409, "", BuildsAccess::forbidden), BuildsAccess::forbidden);
  // Attempt 0 adds no suffix; later attempts add "#" and their number.
  EXPECT_EQ(PlatformBuildsController::idempotencyKey("p", "r", "c", "t", 0), "p:r:c:t");
  EXPECT_EQ(PlatformBuildsController::idempotencyKey("p", "r", "c", "t", 2), "p:r:c:t#2");
}

TEST_F(BuildsControllerTest, ASecondStartOfARevisionIsANewRequest) {
  // The first history answer is empty for load(). The second is tied to the path of t1 and lists
  // it as failed, for the reload that follows the polling.
  start({{"/api/v1/projects/p1/builds",
          {testing::jsonAnswer({{"items", Json::array()}}),
           Json{{"afterPath", "/api/v1/tovik/builds/t1"},
                {"status", 200},
                {"body", base::writeCompactJson(Json{{"items", Json::array({task("t1", "failed")})}})}}}},
         {"/api/v1/tovik/builds",
          {testing::jsonAnswer(task("t1", "queued")), testing::jsonAnswer(task("t2", "queued"))}},
         {"/api/v1/tovik/builds/t1",
          {testing::jsonAnswer(task("t1", "running")), testing::jsonAnswer(task("t1", "failed"))}}});
  base::waitFor(controller->load());
  EXPECT_TRUE(controller->builds().empty());
  const auto first = base::waitFor(controller->start("Android"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->configurationName, "Android") << "remembered for the task";
  EXPECT_TRUE(controller->watching());
  EXPECT_FALSE(controller->busy());
  clock.advance(std::chrono::seconds(3));
  // watching() is false while a check's request is out and true again once its answer has
  // scheduled the next one, so this waits for the "running" answer to be applied.
  runUntil([this] { return controller->watching(); });
  EXPECT_EQ(controller->builds().at(0).status, ProjectBuildStatus::running);
  clock.advance(std::chrono::seconds(3));
  // A final status stops the polling and is followed by a history reload, so the end of loading
  // has to be awaited too before the list is read.
  runUntil([this] {
    return !controller->watching() && !controller->loading() && !controller->builds().empty() &&
           controller->builds()[0].status == ProjectBuildStatus::failed;
  });

  // The one build of r1 failed, so the state is synced and not built, yet it counts as an attempt.
  // That count of 1 becomes the "#1" in the second key below; reusing the first key would make the
  // new start look like a repeat of the old request.
  const ProjectBuildReadiness readiness = base::waitFor(controller->readinessFor("Android"));
  EXPECT_EQ(readiness.state, BuildReadiness::synced);
  EXPECT_EQ(readiness.attempts, 1);
  EXPECT_EQ(readiness.revisionLabel, "r1");
  ASSERT_TRUE(base::waitFor(controller->start("Android")));
  EXPECT_EQ(keys(), (std::vector<std::string>{"p1:r1:Android:android", "p1:r1:Android:android#1"}));
  EXPECT_EQ(controller->builds().at(0).taskId, "t2");
  EXPECT_EQ(controller->builds().size(), 2u);

  EXPECT_FALSE(base::waitFor(controller->start("Missing")));
  EXPECT_TRUE(controller->canPublishContent());
  EXPECT_EQ(controller->artifactFileNameFor(controller->builds()[1]), "shop.apk");
  // A build whose configuration no longer exists still gets a file name: target ios gives ".ipa",
  // and revision 2 adds "rev2" after the slug.
  ProjectBuild removed = controller->builds()[1];
  removed.configurationName = "gone";
  removed.target = "ios";
  removed.revision = 2;
  EXPECT_EQ(controller->artifactFileNameFor(removed), "shop.rev2.ipa");
}

// The cloud corner shows the task of the build started or watched last, as each check reads it.
TEST_F(BuildsControllerTest, EachStartAndCheckPublishesItsTaskToTheSync) {
  start({{"/api/v1/projects/p1/builds", {testing::jsonAnswer({{"items", Json::array()}})}},
         {"/api/v1/tovik/builds",
          {testing::jsonAnswer(task("t1", "queued")), testing::jsonAnswer(task("t2", "queued"))}},
         {"/api/v1/tovik/builds/t1",
          {testing::jsonAnswer(task("t1", "running")), testing::jsonAnswer(task("t1", "succeeded"))}},
         {"/api/v1/tovik/builds/t2", {testing::jsonAnswer(task("t2", "running"))}}});
  // Declared before the listener handle, so it outlives the callback that appends to it by
  // reference.
  std::vector<std::string> seen;
  quillon::ListenerHandle listening = sync->lastBuildTask().addListener([&] {
    const auto& last = sync->lastBuildTask().value();
    seen.push_back(last ? last->taskId + " " + last->status : "none");
  });
  EXPECT_FALSE(sync->lastBuildTask().value());
  ASSERT_TRUE(base::waitFor(controller->start("Android")));
  // The start has published one entry and each check adds one, so two entries are due after the
  // first check and three after the second. Counting entries works for the last check too, after
  // which watching() stays false.
  for (const int checks : {1, 2}) {
    clock.advance(std::chrono::seconds(3));
    runUntil([&] { return seen.size() == static_cast<std::size_t>(1 + checks); });
  }
  runUntil([this] { return !controller->watching() && !controller->loading(); });
  EXPECT_EQ(seen, (std::vector<std::string>{"t1 queued", "t1 running", "t1 succeeded"}));

  // Another project: the build still watched is no longer checked, so nothing more is published.
  ASSERT_TRUE(base::waitFor(controller->start("Android")));
  EXPECT_EQ(seen.back(), "t2 queued");
  root.setValue(std::string("/elsewhere"));
  clock.advance(std::chrono::seconds(3));
  // Something that must not happen can't be awaited with runUntil(), so a stray request gets 50 ms
  // of real time to be answered before the loop is pumped once more.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  loop.runUntilIdle();
  EXPECT_EQ(seen.back(), "t2 queued");
  EXPECT_FALSE(controller->watching());
}

TEST_F(BuildsControllerTest, HistoryRefusalsAccessAndReadiness) {
  // Three loads get three different answers: a list, a 404 and a 401. The last one also serves the
  // load at the end of the test.
  start({{"/api/v1/projects/p1/builds",
          {testing::jsonAnswer({{"items", Json::array({task("t1", "succeeded"), task("t2", "running")})}}),
           testing::jsonAnswer({{"code", "none"}}, 404), testing::jsonAnswer(Json::object(), 401)}},
         {"/api/v1/tovik/builds",
          {testing::jsonAnswer({{"code", "publication_limit_reached"}, {"limit", 3}, {"used", 3}}, 409)}}});
  base::waitFor(controller->load());
  ASSERT_EQ(controller->builds().size(), 2u);
  // task() gives no configuration name and no start has supplied one here, so the empty name is
  // the one that finds the succeeded t1.
  EXPECT_EQ(base::waitFor(controller->readinessFor("")).state, BuildReadiness::built);
  // The 404 marks the history as unavailable without raising an error. The 401 after it clears
  // that mark and shows up as access instead.
  base::waitFor(controller->load());
  EXPECT_TRUE(controller->historyUnavailable());
  EXPECT_FALSE(controller->error());
  EXPECT_EQ(controller->builds().size(), 2u) << "the previous builds stay";
  base::waitFor(controller->load());
  EXPECT_FALSE(controller->historyUnavailable());
  EXPECT_EQ(controller->access(), BuildsAccess::signedOut);

  // The refusal replaces signedOut, and its body supplies both counters. The last part of the key
  // is the content target, not the target of the Android configuration.
  EXPECT_FALSE(base::waitFor(controller->publishContent()));
  EXPECT_EQ(controller->access(), BuildsAccess::publicationLimitReached);
  EXPECT_EQ(controller->publicationLimit(), 3);
  EXPECT_EQ(controller->publicationsUsed(), 3);
  EXPECT_EQ(Json::parse(api->received().back().body)["target"], "app_content");
  EXPECT_EQ(testing::headerOf(api->received().back(), "idempotency-key"), "p1:r1:Android:app_content");

  sync->unsynced = true;
  EXPECT_EQ(base::waitFor(controller->readinessFor("Android")).state, BuildReadiness::dirty);
  // Without a linked project nothing can start, and load() empties the list, unlike the refused
  // loads above, which kept it.
  sync->projectId.reset();
  EXPECT_EQ(base::waitFor(controller->readinessFor("Android")).state, BuildReadiness::notLinked);
  EXPECT_FALSE(base::waitFor(controller->start("Android")));
  base::waitFor(controller->load());
  EXPECT_TRUE(controller->builds().empty());
  // Taken after the unlinked load and before the root changes, so the one extra request awaited
  // below is the reload that the root change itself causes.
  const int before = static_cast<int>(api->received().size());
  sync->projectId = "p1";
  root.setValue(std::string("/elsewhere"));
  runUntil([&] { return static_cast<int>(api->received().size()) == before + 1 && !controller->loading(); });
}

TEST_F(BuildsControllerTest, ABuildStillRunningIsNoLongerPolledAfterHalfAnHour) {
  start({{"/api/v1/projects/p1/builds", {testing::jsonAnswer({{"items", Json::array()}})}},
         {"/api/v1/tovik/builds", {testing::jsonAnswer(task("t1", "queued"))}},
         {"/api/v1/tovik/builds/t1", {testing::jsonAnswer(task("t1", "running"))}}});
  ASSERT_TRUE(base::waitFor(controller->start("Android")));
  // The fake clock has not moved since start(), so this is also the moment the watch began.
  const base::TimePoint started = clock.now();
  int checks = 0;
  while (controller->watching()) {
    clock.advance(std::chrono::seconds(3));
    // With checks every 3 seconds, the 600th falls at 1800 seconds, which is not yet past the half
    // hour, and still schedules another. The 601st, at 1803 seconds, is past it and is the last.
    ++checks;
    // Each check ends scheduling the next, except the first one after the limit.
    const bool last = clock.now() - started > PlatformBuildsController::kWatchTimeLimit;
    runUntil([&] {
      int gets = 0;
      for (const auto& request : api->received()) gets += request.url == "/api/v1/tovik/builds/t1";
      return gets == checks && (controller->watching() || last);
    });
    // After the last check watching() stays false whether or not its answer has been handled, so
    // there is no state to wait for. The pause lets the answer arrive before the loop condition is
    // read again.
    if (last) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      loop.runUntilIdle();
    }
  }
  EXPECT_EQ(checks, 601);
  // Giving up on the polling does not invent a result: the build keeps the last status the server
  // reported.
  EXPECT_EQ(controller->builds().at(0).status, ProjectBuildStatus::running);
}

}  // namespace
}  // namespace tovik::platform
