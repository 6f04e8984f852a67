/*
 * Drives a builds session through a real builds controller and HTTP client against a scripted
 * local server, and checks its static rules apart from that. Time has two sources: the fake clock
 * decides when polls and pauses end, while server answers arrive over real sockets in their own
 * time, which is why some waits spin. In the fixture, start() must run before the session is
 * touched, since it creates the server, client, controller and session in that order. Counters in
 * the hooks show how often a refresh was asked for.
 */
#include "editor/services/project_builds_session.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/platform_sync_service.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_builds_controller.h"
#include "platform/tests/platform_fakes.h"
#include "project/manifest/manifest_io.h"

namespace tovik::editor {
namespace project_builds_session_test {

using base::Json;
using platform::BuildReadiness;
using platform::ProjectBuildReadiness;

// The linked project p1 at revision r1, with its Android and Site configurations.
class FixedSync final : public platform::PlatformSyncService {
 public:
  std::optional<std::string> linkedProjectId() const override { return std::string("p1"); }
  std::vector<platform::SyncBuildConfiguration> configurations() const override {
    return {{"Android", "android", "app", std::nullopt}, {"Site", "web", "website", std::nullopt}};
  }
  std::optional<platform::SyncBuildConfiguration> configurationNamed(const std::string& name) const override {
    for (const auto& each : configurations())
      if (each.name == name) return each;
    return std::nullopt;
  }
  base::Future<bool> hasUnsyncedChanges() override { return base::makeReadyFuture(false); }
  base::Future<std::optional<std::string>> syncedRevisionId() override {
    return base::makeReadyFuture(std::optional<std::string>("r1"));
  }
  base::Future<std::optional<std::string>> syncedRevisionLabel() override {
    return base::makeReadyFuture(std::optional<std::string>("1"));
  }
  base::Future<std::optional<std::string>> ensureRevision() override { return syncedRevisionId(); }
  std::optional<std::string> projectSlug() const override { return std::string("shop"); }
};

// The task sits at r1, the revision FixedSync reports as synced, so the two agree on what is being
// built. The target follows from the configuration name: web for Site, android otherwise.
Json task(const std::string& id, const std::string& status, const std::string& configuration = "Android") {
  return {{"taskId", id},       {"status", status}, {"target", configuration == "Site" ? "web" : "android"},
          {"revisionId", "r1"}, {"revision", 1},    {"configurationName", configuration}};
}

class ProjectBuildsSessionTest : public ::testing::Test {
 protected:
  // Call it once per test, before using the session, with the answers listed per path. A path's
  // answers are used in turn: with t1 and t2 listed, the first build request gets t1 and the
  // second t2.
  void start(Json routes) {
    api = std::make_unique<base::testing_http::ScriptedHttpServer>(Json{{"routes", std::move(routes)}});
    auto curl = std::make_shared<base::CurlHttpClient>();
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
    controller = std::make_unique<platform::PlatformBuildsController>(client, std::make_shared<FixedSync>(),
                                                                      root, curl);
    PlatformProjectBuildsSync view;
    // Reads the fixture's manifest at each call, so a test may swap it after start() and the next
    // refresh sees the new one.
    view.manifest = [this] { return manifest; };
    view.selectedConfigurationName = [] { return std::optional<std::string>(); };
    view.isLinked = [] { return true; };
    view.servedDomains = [] { return std::optional<std::set<std::string>>(); };
    view.ownerUserId = [] { return std::optional<std::string>(); };
    view.canAddStoreConfiguration = [] { return false; };
    view.addStoreConfiguration = [] { return base::makeReadyFuture(std::optional<std::string>()); };
    view.refreshOwner = [] { return base::makeReadyFuture(); };
    view.refreshServedDomains = [this] {
      ++domainRefreshes;
      return base::makeReadyFuture();
    };
    // Gives no stamp, so no runtime check can appear in these tests; the count is what the tests
    // use to tell how many readiness refreshes ran.
    view.restampRuntimeRequirement = [this] {
      ++restamps;
      return base::makeReadyFuture(std::optional<analysis::RuntimeStamp>());
    };
    session = std::make_unique<ProjectBuildsSession>(
        std::move(view), *controller, transfers,
        [](std::string) { return base::makeReadyFuture(std::optional<std::string>()); });
  }

  // Alternates idle loop runs with 1 ms sleeps so that network answers can come in; 30000 turns
  // give at least 30 seconds. The fake clock is not moved here, so advance it first if a timer
  // must fire. FAIL ends only this helper, not the test that called it.
  void runUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 30000; ++turn) {
      loop.runUntilIdle();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the awaited state never came";
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  quillon::ValueNotifier<std::optional<std::string>> root{std::nullopt};
  std::unique_ptr<platform::PlatformBuildsController> controller;
  platform::Transfers transfers;
  std::optional<project::ProjectManifest> manifest = project::decodeManifest(
      R"({"schemaVersion": 1, "domains": ["a.com"], "configurations": [{"name": "Android", "target": "android"},
          {"name": "Site", "target": "web", "kind": "website"}]})");
  int restamps = 0, domainRefreshes = 0;
  // Declared after controller and transfers, which it is built on, so it is destroyed before them.
  std::unique_ptr<ProjectBuildsSession> session;
  const std::shared_ptr<const editor_ui::EditorLocalizations> english =
      editor_ui::lookupEditorLocalizationsByName("en");
};

TEST(ProjectBuildsSessionRulesTest, TheOverallReadinessOfTheChosenConfigurations) {
  const auto entry = [](BuildReadiness state, const std::string& revision) {
    ProjectBuildReadiness readiness;
    readiness.state = state;
    readiness.revisionId = revision;
    return readiness;
  };
  struct Case {
    std::map<std::string, ProjectBuildReadiness> map;
    std::optional<std::string> revision;
  };
  using enum BuildReadiness;
  // The chosen order is A, B. The less ready entry wins: synced over built, dirty over building,
  // not linked over dirty. Equal states keep the first, hence revision a when both are built. A
  // chosen name without an entry is passed over, and C is not chosen, so it gives nothing.
  const std::vector<Case> cases{
      {{{"A", entry(built, "a")}, {"B", entry(synced, "b")}}, "b"},
      {{{"A", entry(built, "a")}, {"B", entry(built, "b")}}, "a"},
      {{{"A", entry(building, "a")}, {"B", entry(dirty, "b")}}, "b"},
      {{{"A", entry(dirty, "a")}, {"B", entry(notLinked, "b")}}, "b"},
      {{{"B", entry(synced, "b")}}, "b"},
      {{{"C", entry(synced, "c")}}, std::nullopt},
  };
  for (const Case& each : cases) {
    const auto overall = ProjectBuildsSession::overallReadiness({"A", "B"}, each.map);
    EXPECT_EQ(overall ? overall->revisionId : std::nullopt, each.revision);
  }
  EXPECT_EQ(ProjectBuildsSession::stateNameOf(std::nullopt), "unknown");
}

TEST(ProjectBuildsSessionRulesTest, PercentagesAndFailureTexts) {
  // 5 of 8 is 62.5 and rounds to 63; 9 of 8 would be 112.5 and stops at 100. A total of zero or an
  // unknown total gives no percentage, so nothing is divided by zero.
  EXPECT_EQ(ProjectBuildsSession::percentOf(5, 8), 63);
  EXPECT_EQ(ProjectBuildsSession::percentOf(9, 8), 100);
  EXPECT_EQ(ProjectBuildsSession::percentOf(0, 0), std::nullopt);
  EXPECT_EQ(ProjectBuildsSession::percentOf(3, std::nullopt), std::nullopt);
  const auto failureOf = [](int status, const Json& body) {
    return ProjectBuildsSession::describeFailure(std::make_exception_ptr(
        platform::PlatformApiException::fromResponse(status, base::writeCompactJson(body), {})));
  };
  // The order of preference is detail, title, the first error text that is not empty, the code,
  // and last the HTTP status. The 422 row carries a code as well, yet its error text wins.
  EXPECT_EQ(failureOf(409, {{"code", "c"}, {"title", "T"}, {"detail", "D"}}), "D");
  EXPECT_EQ(failureOf(409, {{"code", "c"}, {"title", "T"}}), "T");
  EXPECT_EQ(failureOf(422, {{"code", "c"}, {"errors", {"", "second"}}}), "second");
  EXPECT_EQ(failureOf(409, {{"code", "c"}}), "c");
  EXPECT_EQ(failureOf(502, Json::object()), "HTTP 502");
  EXPECT_EQ(ProjectBuildsSession::describeFailure(std::make_exception_ptr(std::runtime_error("disk full"))),
            "disk full");
  EXPECT_EQ(ProjectBuildsSession::describeFailure(nullptr), std::nullopt);
}

TEST_F(ProjectBuildsSessionTest, AFailedStartKeepsItsErrorAndALaterStartSelectsItsRevision) {
  start(Json{
      {"/api/v1/projects/p1/builds",
       Json::array({platform::testing::jsonAnswer({{"items", Json::array()}})})},
      {"/api/v1/tovik/builds",
       Json::array({platform::testing::jsonAnswer({{"code", "quota"}, {"detail", "No builds left"}}, 409),
                    platform::testing::jsonAnswer(task("t2", "queued", "Site"))})}});
  base::waitFor(session->open(english));
  // The view names no selected configuration, so the choice falls to the first one.
  EXPECT_EQ(session->chosen(), std::vector<std::string>{"Android"});
  session->toggleConfiguration("Android");
  EXPECT_EQ(session->chosen(), std::vector<std::string>{"Android"}) << "the last chosen configuration stays";
  session->toggleConfiguration("Site");
  // Both configurations are chosen now, so one start sends two requests: the first is refused with
  // 409, the second queues t2 for Site. The refusal's text must survive the success that follows
  // it.
  base::waitFor(session->start(english));
  EXPECT_EQ(session->actionError(), "No builds left");
  EXPECT_EQ(session->selectedRevision(), "1");
  EXPECT_EQ(session->readinessName(), "building");
  ASSERT_EQ(session->checklist().checks().size(), 0u) << "a website serves a single domain";
}

TEST_F(ProjectBuildsSessionTest, AFinishedBuildRefreshesTheReadinessOnceAndOnlyAfterOpen) {
  start(Json{
      {"/api/v1/projects/p1/builds",
       Json::array({platform::testing::jsonAnswer({{"items", Json::array()}})})},
      {"/api/v1/tovik/builds", Json::array({platform::testing::jsonAnswer(task("t1", "queued")),
                                            platform::testing::jsonAnswer(task("t2", "queued"))})},
      {"/api/v1/tovik/builds/t1", Json::array({platform::testing::jsonAnswer(task("t1", "succeeded"))})},
      {"/api/v1/tovik/builds/t2", Json::array({platform::testing::jsonAnswer(task("t2", "succeeded"))})}});
  // Started on the controller directly, past the session, which has not been given its texts yet.
  ASSERT_TRUE(base::waitFor(controller->start("Android")));
  // The watch polls on the fake clock; one interval makes it ask for t1 and learn that the build
  // succeeded.
  clock.advance(platform::PlatformBuildsController::kWatchInterval);
  runUntil([this] { return !controller->watching() && !controller->busy(); });
  EXPECT_EQ(restamps, 0) << "nothing refreshes before a localised operation";

  base::waitFor(session->open(english));
  EXPECT_EQ(restamps, 1);
  base::waitFor(session->start(english));
  EXPECT_EQ(restamps, 2);
  EXPECT_EQ(session->readinessName(), "building");
  clock.advance(platform::PlatformBuildsController::kWatchInterval);
  // The third refresh comes from t2 finishing, after those of open and start. Waiting for loading
  // to end lets the new readiness settle, and the extra idle run then gives a surplus refresh the
  // chance to show before the exact count.
  runUntil([this] { return restamps >= 3 && !controller->watching() && !controller->loading(); });
  loop.runUntilIdle();
  EXPECT_EQ(restamps, 3) << "one refresh for the finished build";
  EXPECT_NE(session->readinessName(), "building");
}

TEST_F(ProjectBuildsSessionTest, ADomainRecheckShowsItsIndicatorForTheWholePause) {
  start(Json{{"/api/v1/projects/p1/builds",
              Json::array({platform::testing::jsonAnswer({{"items", Json::array()}})})}});
  base::Future<void> rechecking = session->recheckDomains();
  loop.runUntilIdle();
  EXPECT_EQ(domainRefreshes, 1);
  EXPECT_TRUE(session->checking()) << "the refresh answered at once";
  base::Future<void> second = session->recheckDomains();
  loop.runUntilIdle();
  EXPECT_EQ(domainRefreshes, 1) << "a re-check while one runs does nothing";
  // 1199 ms is one short of the 1200 ms pause, so the indicator must still show; the next
  // millisecond ends it.
  clock.advance(std::chrono::milliseconds(1199));
  loop.runUntilIdle();
  EXPECT_TRUE(session->checking());
  clock.advance(std::chrono::milliseconds(1));
  runUntil([&] { return rechecking.isReady(); });
  EXPECT_FALSE(session->checking());
}

TEST_F(ProjectBuildsSessionTest, AProjectWithoutConfigurationsKeepsItsEarlierChecklist) {
  // The only configuration is an Android one without a kind, so a.com has no site to serve it and
  // exactly one check results.
  manifest = project::decodeManifest(R"({"schemaVersion": 1, "domains": ["a.com"],
      "configurations": [{"name": "Android", "target": "android"}]})");
  start(Json{{"/api/v1/projects/p1/builds",
              Json::array({platform::testing::jsonAnswer({{"items", Json::array()}})})}});
  base::waitFor(session->refreshReadiness(english));
  ASSERT_EQ(session->checklist().checks().size(), 1u);
  const std::string id = session->checklist().checks()[0].id;
  EXPECT_EQ(id, "domains-without-a-site:a.com");
  session->consent(id, true);
  EXPECT_TRUE(session->canPublish());
  // Had this manifest been inspected, the id would end in "a.com, b.com" and the consent would no
  // longer fit. That canPublish() stays true shows the old check was kept together with its
  // consent.
  manifest = project::decodeManifest(R"({"schemaVersion": 1, "domains": ["a.com", "b.com"]})");
  base::waitFor(session->refreshReadiness(english));
  EXPECT_EQ(session->checklist().checks().size(), 1u) << "no configuration: no new checks";
  EXPECT_TRUE(session->canPublish());
}

}  // namespace project_builds_session_test
}  // namespace tovik::editor
