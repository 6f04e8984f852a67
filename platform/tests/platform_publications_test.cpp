/*
 * Runs the publications controller, its record conversion and the builds API against a scripted
 * HTTPS server and checks both the resulting state and the requests sent. A fixture test calls
 * start() first, since that creates the server, the signed-in token store, the client and the
 * controller. Scripted answers are consumed in turn per path, and the last one serves all later
 * requests to that path. Futures are awaited with waitFor; work the controller starts by itself,
 * such as takedown checks, is driven by advancing the fake clock and calling runUntil.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/builds_api.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/publications_api.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_views.h"
#include "platform/client/controllers/platform_publications_controller.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;
using std::chrono::seconds;

const std::string kPublications = "/api/v1/tovik/publications";

// Members of extra overwrite the defaults, so a test can replace the state as well as add fields
// such as sites or url.
Json publishedView(const std::string& id, const Json& extra = Json::object()) {
  Json view = {{"projectId", id}, {"projectSlug", id + "-slug"}, {"name", id}, {"state", "published"}};
  for (const auto& [key, value] : extra.items()) view[key] = value;
  return view;
}
// Without next the body has no nextCursor member at all, which is how a list ends.
Json page(const Json& items, const std::optional<std::string>& next = std::nullopt) {
  Json body = {{"items", items}};
  if (next) body["nextCursor"] = *next;
  return testing::jsonAnswer(body);
}

TEST(PublicationRecords, FlagsAndFileNames) {
  // Goes through the wire parser and the conversion together, so each case below covers both.
  const auto from = [](const Json& json) {
    return PlatformPublicationsController::toPublication(PublicationView::fromJson(json));
  };
  // An empty url does not count against the website: the web entry in sites is enough, even with
  // no state of its own.
  const Publication web = from(publishedView("a", {{"url", ""}, {"sites", Json::array({Json{{"target", "web"}}})}}));
  EXPECT_TRUE(web.hasWebsite);
  EXPECT_FALSE(web.hasApps);
  const Publication none = from(publishedView("b"));
  EXPECT_FALSE(none.hasWebsite || none.hasApps || none.hasActiveContent);
  // The app_content site alone sets hasApps, with no artifact listed. Its own state is
  // unpublished, so hasActiveContent stays false. The state word "gone" reads as unpublished.
  const Publication content = from(publishedView(
      "c", {{"state", "gone"}, {"unpublishedReason", "billing"},
            {"sites", Json::array({Json{{"target", "app_content"}, {"state", "unpublished"}}})}}));
  EXPECT_TRUE(content.hasApps);
  EXPECT_FALSE(content.hasActiveContent);
  EXPECT_EQ(content.state, PublicationState::unpublished);
  EXPECT_EQ(content.unpublishedReason, UnpublishedReason::billing);
  // There are no sites here, so hasWebsite comes from the url. The host is rewritten to tovik.site
  // while the path /x is kept, and the artifact, which carries no slug, takes the slug of its
  // publication.
  const Publication apps = from(publishedView(
      "d", {{"url", "https://d.tovik-sites.net/x"}, {"publishedAt", "2026-02-01T10:00:00+03:00"},
            {"artifacts", Json::array({Json{{"target", "ios"}, {"revision", 4}, {"lastTaskId", "t1"}}})}}));
  EXPECT_EQ(apps.url, "https://d.tovik.site/x");
  EXPECT_TRUE(apps.hasApps && apps.hasWebsite);
  EXPECT_TRUE(apps.publishedAt);
  ASSERT_EQ(apps.apps.size(), 1u);
  EXPECT_EQ(apps.apps[0].projectSlug, "d-slug");

  // A missing revision drops the .rev part and an empty slug becomes "artifact". The kind picks
  // the extension for android (aab instead of apk) but is ignored for tizen, where "dmg" still
  // gives tpk. A web target gets no extension.
  const std::vector<std::tuple<std::optional<std::int64_t>, std::string, std::string, std::optional<std::string>, std::string>>
      names = {{4, "shop", "ios", std::nullopt, "shop.rev4.ipa"},
               {std::nullopt, "", "android", std::nullopt, "artifact.apk"},
               {2, "shop", "android", "aab", "shop.rev2.aab"},
               {1, "shop", "linux", std::nullopt, "shop.rev1.zip"},
               {1, "shop", "tizen", "dmg", "shop.rev1.tpk"},
               {1, "shop", "web", std::nullopt, "shop.rev1"}};
  for (const auto& [revision, slug, target, kind, expected] : names)
    EXPECT_EQ(artifactFileName(revision, slug, target, kind), expected);
  // A number sent as text is refused and not converted.
  EXPECT_THROW(BuildTask::fromJson(Json{{"revision", "3"}}), WireTypeError);
}

// As a base class of the fixture it is constructed before the fixture's members and destroyed
// after them, so the controller and client live entirely within the loop's lifetime. The clock
// stands before the loop because the loop is built from it.
struct TakedownClockLoop {
  base::FakeClock clock;
  base::EventLoop loop{clock};
};

class PublicationsTest : public ::testing::Test, public TakedownClockLoop {
 protected:
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<TovikPlatformClient> client;
  std::unique_ptr<PlatformPublicationsController> controller;
  base::TempDir folder{"tovik-publications"};

  // Answers are listed per path whatever the method. A path that is asked more often than it has
  // answers repeats its last one, which the takedown test relies on.
  void start(const std::map<std::string, std::vector<Json>>& routes) {
    Json script = Json::object();
    for (const auto& [path, answers] : routes) {
      Json list = Json::array();
      for (const Json& each : answers) list.push_back(each);
      script[path] = list;
    }
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", script}}, Transport::https);
    // The server's certificate comes from its own authority, so curl has to be given that file to
    // accept the connection.
    auto curl = std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    // write() names no account, so the current account is set before the tokens are written.
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"pub-access", "pub-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<TovikPlatformClient>(PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    controller = std::make_unique<PlatformPublicationsController>(client, curl);
  }
  // Matches by prefix, so requests with a query string are counted too. Adding "?" to the list
  // path leaves out the :unpublish requests, which share its beginning.
  int count(const std::string& path) const {
    int found = 0;
    for (const auto& request : api->received()) found += request.url.rfind(path, 0) == 0;
    return found;
  }
  // For states that no future announces. It polls for up to 30000 turns of 1 ms, about 30 seconds
  // of real time, and leaves the fake clock alone. FAIL ends just this function, so the calling
  // test goes on to its next line.
  void runUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 30000; ++turn) {
      loop.runUntilIdle();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the awaited state never came";
  }
};

TEST_F(PublicationsTest, PagesFollowTheirCursorsUntilOneRepeatsOrFails) {
  // The first load reads p1 (next c1), p2 (next c2) and p3 (next c1). As c1 was already followed,
  // the load stops there with three items instead of circling, and reports no error. The second
  // load starts at the p4 answer and meets the 503 on its next page.
  start({{kPublications, {page(Json::array({publishedView("p1")}), "c1"), page(Json::array({publishedView("p2")}), "c2"),
                          page(Json::array({publishedView("p3")}), "c1"),
                          page(Json::array({publishedView("p4")}), "x"), testing::jsonAnswer({{"code", "down"}}, 503)}}});
  base::waitFor(controller->load());
  ASSERT_EQ(controller->publications().size(), 3u);
  EXPECT_EQ(controller->publications()[2].projectId, "p3");
  EXPECT_FALSE(controller->error());
  const auto sent = api->received();
  EXPECT_EQ(sent[0].url, kPublications + "?limit=100");
  EXPECT_NE(sent[1].url.find("cursor=c1"), std::string::npos);
  EXPECT_NE(sent[2].url.find("cursor=c2"), std::string::npos);
  EXPECT_EQ(sent.size(), 3u);

  base::waitFor(controller->load());
  // A page that arrived before the failure is kept, and the error is recorded beside it.
  ASSERT_EQ(controller->publications().size(), 1u);
  EXPECT_EQ(controller->publications()[0].projectId, "p4");
  EXPECT_TRUE(controller->error());
  EXPECT_FALSE(controller->loading());
}

TEST_F(PublicationsTest, UnpublishingIsWatchedUntilTheTasksEndOrTimeRunsOut) {
  // The unpublish answer names t1 twice, to check that a task is watched once per id. t1 runs,
  // then fails; t2 stays running for good, so the watch can end only by its time limit.
  start({{kPublications, {page(Json::array({publishedView("p1"), publishedView("p2")}))}},
         {kPublications + "/p1:unpublish",
          {testing::jsonAnswer({{"tasks", Json::array({Json{{"taskId", "t1"}}, Json{{"taskId", "t1"}}, Json{{"taskId", "t2"}}})}}),
           testing::jsonAnswer({{"code", "unpublish_in_progress"}}, 409), testing::jsonAnswer({{"code", "nope"}}, 409),
           testing::jsonAnswer(Json::object())}},
         {"/api/v1/tovik/builds/t1", {testing::jsonAnswer({{"status", "running"}}), testing::jsonAnswer({{"status", "failed"}})}},
         {"/api/v1/tovik/builds/t2", {testing::jsonAnswer({{"status", "running"}})}}});
  base::waitFor(controller->load());
  // A copy, because the list is replaced on every reload while the later calls still need this
  // record.
  const Publication first = controller->publications()[0];
  base::waitFor(controller->unpublish(first));
  EXPECT_EQ(controller->publications()[0].state, PublicationState::unpublishing);
  EXPECT_EQ(controller->publications()[1].state, PublicationState::published);
  EXPECT_TRUE(controller->takedownScheduled());

  // t1 ends at the second check; t2 keeps running until the first check after 300 s reloads.
  int checks = 0;
  // Each turn moves the clock by one check interval of 3 s, then waits until the next check is
  // scheduled or the final reload is done. On the last turn nothing is scheduled any more, and the
  // second wait ends when the reloaded list shows p1 as published again.
  while (controller->takedownScheduled()) {
    clock.advance(seconds(3));
    ++checks;
    runUntil([this] { return controller->takedownScheduled() || !controller->loading(); });
    runUntil([this] { return controller->takedownScheduled() || controller->publications()[0].state == PublicationState::published; });
  }
  // Checks at 3, 6 ... 300 s make 100 that ask for t2. The one at 303 s is the first past the
  // limit: it reloads without asking, which gives 101 checks and 100 requests. A failed task
  // counts as ended, so t1 is asked twice.
  EXPECT_EQ(checks, 101);
  EXPECT_EQ(count("/api/v1/tovik/builds/t1"), 2);
  EXPECT_EQ(count("/api/v1/tovik/builds/t2"), 100);
  EXPECT_EQ(count(kPublications + "?"), 2) << "the takedown's end reloads the list";

  // A 409 with unpublish_in_progress counts as accepted: the record turns to unpublishing without
  // an error. The answer brings no task ids, so no check is scheduled.
  base::waitFor(controller->unpublish(first));
  EXPECT_EQ(controller->publications()[0].state, PublicationState::unpublishing);
  EXPECT_FALSE(controller->error());
  EXPECT_FALSE(controller->takedownScheduled());
  base::waitFor(controller->load());
  // Any other code, here "nope", is a real refusal: the error is set and the record keeps the
  // published state that the load just restored.
  base::waitFor(controller->unpublish(first));
  EXPECT_TRUE(controller->error());
  EXPECT_EQ(controller->publications()[0].state, PublicationState::published);
  // No tasks: the list reloads at once.
  const int loads = count(kPublications + "?");
  // Comparing with the count taken before shows that exactly one reload follows, with no clock
  // advance needed.
  base::waitFor(controller->unpublish(first));
  runUntil([&] { return count(kPublications + "?") == loads + 1 && !controller->loading(); });
}

TEST_F(PublicationsTest, PackagesDownloadWithoutTheTokenAndFailuresKeepTheOldFile) {
  // {{origin}} stands for the scripted server's own address. No route exists for /files/missing,
  // so that download is answered with 404.
  start({{"/api/v1/tovik/builds/t-ok", {testing::jsonAnswer({{"artifactRef", "{{origin}}/files/app.apk"}})}},
         {"/api/v1/tovik/builds/t-404", {testing::jsonAnswer({{"artifactRef", "{{origin}}/files/missing"}})}},
         {"/api/v1/tovik/builds/t-http", {testing::jsonAnswer({{"artifactRef", "http://example.com/app.apk"}})}},
         {"/files/app.apk", {Json{{"status", 200}, {"body", "PACKAGE"}}}}});
  const std::string target = folder.file("app.apk");
  PublicationApp app{"p1", "shop", "android", true, 3, std::nullopt};
  // Without a last task there is nothing to download: the result is false, but it is not recorded
  // as an error.
  EXPECT_FALSE(base::waitFor(controller->saveArtifactTo(app, target, nullptr)));
  EXPECT_FALSE(controller->error());

  app.lastTaskId = "t-ok";
  std::int64_t lastReceived = 0;
  EXPECT_TRUE(base::waitFor(controller->saveArtifactTo(
      app, target, [&](std::int64_t received, std::optional<std::int64_t>) { lastReceived = received; })));
  EXPECT_EQ(base::readFile(target), "PACKAGE");
  // Progress ends at the full size, the 7 bytes of "PACKAGE".
  EXPECT_EQ(lastReceived, 7);
  // The access token belongs to the platform API and must not travel to the address an artifact
  // points to.
  for (const auto& request : api->received())
    if (request.url == "/files/app.apk") {
      EXPECT_EQ(testing::headerOf(request, "authorization"), "");
    }

  app.lastTaskId = "t-404";
  EXPECT_FALSE(base::waitFor(controller->saveArtifactTo(app, folder.file("missing.apk"), nullptr)));
  EXPECT_FALSE(base::pathExists(folder.file("missing.apk")));
  // error() holds an exception pointer, so it is rethrown to read the status and detail.
  try {
    std::rethrow_exception(controller->error());
  } catch (const PlatformApiException& refused) {
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.detail, "artifact download");
  }
  // This artifact address uses plain http. The call must give false, and the package saved earlier
  // must stay whole.
  app.lastTaskId = "t-http";
  EXPECT_FALSE(base::waitFor(controller->saveArtifactTo(app, target, nullptr)));
  EXPECT_EQ(base::readFile(target), "PACKAGE") << "a failed download keeps the old file";
  // Just app.apk is left, so the failed downloads left no partial or temporary file in the folder.
  EXPECT_EQ(base::listDirectory(folder.path(), base::Recursion::none).size(), 1u);
}

TEST_F(PublicationsTest, BuildTasksAreEnqueuedWithTheirKey) {
  start({{"/api/v1/tovik/builds", {testing::jsonAnswer({{"taskId", "t9"}, {"status", "queued"}, {"logsRef", "x"}})}},
         {"/api/v1/projects/p1/builds", {testing::jsonAnswer({{"items", Json::array({Json{{"taskId", "t8"}}})}})}}});
  const BuildTask task = base::waitFor(client->builds().enqueue({"Android", "p1:r1:Android:android#1", "p1", "r1", "android"}));
  EXPECT_EQ(task.taskId, "t9");
  EXPECT_EQ(base::waitFor(client->builds().history("p1")).items.at(0).taskId, "t8");
  const auto sent = api->received();
  // The second argument of enqueue travels as the idempotency header and is absent from the body.
  // The body is compared as text, which fixes the order of its members too.
  EXPECT_EQ(testing::headerOf(sent[0], "idempotency-key"), "p1:r1:Android:android#1");
  EXPECT_EQ(sent[0].body, R"({"projectId":"p1","revisionId":"r1","configurationName":"Android","target":"android"})");
  EXPECT_EQ(sent[1].url, "/api/v1/projects/p1/builds");
}

}  // namespace
}  // namespace tovik::platform
