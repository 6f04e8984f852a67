/*
 * Drives the editor's sync service, and the catalog, store configuration and site probe around it,
 * against scripted HTTP answers and real temporary folders. In the fixture, serve() builds a new
 * server, client and service over the same project folder, token store and path notifier, so files
 * and markers outlast it while requests and service state start afresh. Pushes, links and
 * downloads meet in two files that the tests read back: project.json, which holds the link, and
 * .tovik/sync.json, which records the revision last synced. Table-driven tests therefore clear
 * what the previous case left on disk before they go on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <span>

#include "analysis/runtime/runtime_requirement.h"
#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/project_catalog.h"
#include "editor/services/store_configuration.h"
#include "platform/client/api/site_facts.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/tests/platform_fakes.h"
#include "project/manifest/manifest_io.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {
namespace platform_sync_service_test {

using base::Json;
using platform::PlatformOpPhase;
using platform::PlatformSyncErrorKind;
using platform::PlatformSyncState;
using platform::ProjectListItemState;
using platform::testing::jsonAnswer;

std::string hexSha(const std::string& text) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return base::crypto::hexOf(base::crypto::sha256Of(std::span<const std::uint8_t>(data, text.size())));
}

// Swaps the arguments of jsonAnswer so that the status leads in the tables of failures.
Json problem(int status, Json body) { return jsonAnswer(body, status); }

// A project linked to cloud project p1, and a scripted platform on loopback.
class PlatformSyncServiceTest : public ::testing::Test {
 protected:
  // The project holds exactly two files, project.json and tovik/main.tovik. That is the 2 in the
  // finished states the push tests expect.
  PlatformSyncServiceTest() {
    writeProject(project.path(), R"("remote": {"projectId": "p1"})");
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/main.tovik"), "Text \"hello\"\n");
  }

  // `extra` is pasted in as raw JSON members without a leading comma, so it must be well formed by
  // itself; an empty one leaves just schemaVersion and entry. An existing project.json is
  // overwritten, which lets a test reset the link.
  static void writeProject(const std::string& folder, const std::string& extra) {
    base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/project.json",
                              R"({"schemaVersion": 1, "entry": "tovik/main.tovik")" +
                                  (extra.empty() ? std::string() : ", " + extra) + "}");
  }

  void serve(Json routes) {
    // Comes first because the client below needs the new server's address. Calling serve() again
    // also starts the count in received() from zero.
    api = std::make_unique<base::testing_http::ScriptedHttpServer>(Json{{"routes", std::move(routes)}});
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, memory.store,
        std::make_shared<base::CurlHttpClient>());
    // The service gets the path twice: the callback reads the current folder on demand, while the
    // notifier tells it when another folder is opened. Both refer to the fixture's `path`, which
    // has to outlive the service.
    service = std::make_unique<EditorPlatformSyncService>(
        [this] { return path.value(); }, std::make_shared<LocalEditorFileSystem>(), client, &path);
  }

  // Routes for a push of the project that commits `commit`.
  static Json pushRoutes(Json commit) {
    // The negotiation answers with a revision id and names no blobs to upload, so a push takes two
    // requests. Its rev-4 must match the id in the commit route, or the commit would find no
    // script.
    return Json{
        {"/api/v1/projects/p1/snapshots:negotiate", Json::array({jsonAnswer({{"revisionId", "rev-4"}})})},
        {"/api/v1/projects/p1/snapshots/rev-4:commit", Json::array({std::move(commit)})}};
  }

  std::string read(const std::string& relative) { return base::readFile(project.file(relative)); }
  // Takes the folder as an argument because downloads leave their marker in a different folder
  // from the open project. The marker must already exist.
  Json marker(const std::string& folder) {
    return base::parseJson(base::readFile(folder + "/.tovik/sync.json"));
  }

  // Members are destroyed in reverse order, so the service goes first and the loop last, with the
  // notifier and the folders still alive while the service shuts down.
  base::EventLoop loop;
  base::TempDir project{"tovik-sync-project"};
  base::TempDir other{"tovik-sync-other"};
  // Starts at the linked project, so `project` has to be declared above it.
  quillon::ValueNotifier<std::optional<std::string>> path{project.path()};
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<EditorPlatformSyncService> service;
};

TEST_F(PlatformSyncServiceTest, ASyncShowsItsOutcomeInTheStateAndTheMarker) {
  struct Case {
    Json commit;
    PlatformSyncState expected;
    // Empty when the push is expected to fail, in which case no marker may appear either.
    std::optional<std::string> markedLabel;
  };
  // The label is the revision number when the commit gives one, as "4", and otherwise the id, as
  // "rev-4". Failure details fall back in steps: listed errors are joined with "; ", an empty list
  // gives way to `detail`, then to `code`, and a body with none of these becomes "HTTP 500".
  const std::vector<Case> cases{
      {jsonAnswer({{"revisionId", "rev-4"}, {"revision", 4}}), PlatformSyncState::done("4", 2), "4"},
      {jsonAnswer({{"revisionId", "rev-4"}}), PlatformSyncState::done("rev-4", 2), "rev-4"},
      {problem(429, {{"code", "slow_down"}}),
       PlatformSyncState::failed(PlatformSyncErrorKind::rateLimited),
       {}},
      {problem(422, {{"code", "manifest_invalid"}, {"errors", {"a.tovik: bad", "b.tovik: worse"}}}),
       PlatformSyncState::failed(PlatformSyncErrorKind::manifestInvalid, "a.tovik: bad; b.tovik: worse"),
       {}},
      {problem(422, {{"code", "manifest_invalid"}, {"errors", Json::array()}, {"detail", "no files"}}),
       PlatformSyncState::failed(PlatformSyncErrorKind::server, "no files"),
       {}},
      {problem(409, {{"code", "conflict"}}),
       PlatformSyncState::failed(PlatformSyncErrorKind::server, "conflict"),
       {}},
      {problem(500, Json::object()),
       PlatformSyncState::failed(PlatformSyncErrorKind::server, "HTTP 500"),
       {}},
  };
  for (const Case& each : cases) {
    // A marker left by an earlier successful case would make the check for a missing file fail in
    // the cases after it.
    base::removeAll(project.file(".tovik"));
    serve(pushRoutes(each.commit));
    const auto summary = base::waitFor(service->sync());
    const std::string why = each.commit.dump();
    EXPECT_EQ(service->state().value(), each.expected) << why;
    // A summary comes back only from a successful push; the reason for a failure is found in the
    // state alone.
    EXPECT_EQ(summary.has_value(), each.markedLabel.has_value()) << why;
    if (!each.markedLabel) {
      EXPECT_FALSE(base::pathExists(project.file(".tovik/sync.json"))) << why;
      continue;
    }
    EXPECT_EQ(marker(project.path())["revisionLabel"], *each.markedLabel) << why;
    EXPECT_FALSE(base::waitFor(service->hasUnsyncedChanges())) << why;
  }
}

TEST_F(PlatformSyncServiceTest, ALinkedButNeverSyncedProjectIsPushedOnceAndDotFoldersDoNotCount) {
  serve(pushRoutes(jsonAnswer({{"revisionId", "rev-4"}, {"revision", 4}})));
  // With no marker yet, the first call has to push. The second finds the project unchanged since
  // then and returns the recorded id without a request.
  EXPECT_EQ(base::waitFor(service->ensureRevision()), "rev-4");
  EXPECT_EQ(base::waitFor(service->ensureRevision()), "rev-4");
  EXPECT_EQ(api->received().size(), 2u) << "one negotiation and one commit";
  // The folder that must not count is added first, while the project is still in sync. After
  // .well-known is added the project stays unsynced, and the .git check could no longer tell
  // anything.
  base::makeDirectories(project.file(".git"));
  base::writeFileAtomically(project.file(".git/HEAD"), "ref: refs/heads/main\n");
  EXPECT_FALSE(base::waitFor(service->hasUnsyncedChanges()));
  base::makeDirectories(project.file(".well-known"));
  base::writeFileAtomically(project.file(".well-known/x"), "served");
  EXPECT_TRUE(base::waitFor(service->hasUnsyncedChanges())) << ".well-known is pushed";

  // With no folder open, sync() returns nothing and does not throw; the state carries the reason.
  path.setValue(std::nullopt);
  EXPECT_EQ(base::waitFor(service->sync()), std::nullopt);
  EXPECT_EQ(service->state().value(), PlatformSyncState::failed(PlatformSyncErrorKind::notLinked));
}

TEST_F(PlatformSyncServiceTest, OpeningAProjectResetsTheStatesAndTheBuildAndShowsItsLastRevision) {
  serve(pushRoutes(jsonAnswer({{"revisionId", "rev-4"}, {"revision", 4}})));
  // Leaves a marker in the first project, which is what the last step reads when that project is
  // opened again.
  ASSERT_TRUE(base::waitFor(service->sync()));
  service->publishBuildTask({.taskId = "t1", .status = "running"});
  path.setValue(other.path());
  // The states are compared only after the loop has run dry, so that work started by the change of
  // path has finished.
  loop.runUntilIdle();
  EXPECT_EQ(service->state().value(), PlatformSyncState::idle()) << "a folder without a marker";
  EXPECT_EQ(service->lastBuildTask().value(), std::nullopt) << "the build was the other project's";
  path.setValue(project.path());
  loop.runUntilIdle();
  // The label comes back from the marker, but the file count does not: right after the sync the
  // state was done("4", 2), and here the count is empty.
  EXPECT_EQ(service->state().value(), PlatformSyncState::done("4", std::nullopt));
}

TEST_F(PlatformSyncServiceTest, LinkingAndUnlinkingEmptyTheMarkerOfTheRevisionSyncedBefore) {
  serve(pushRoutes(jsonAnswer({{"revisionId", "rev-4"}, {"revision", 4}})));
  // The first round moves the link to another cloud project and the second removes it, because an
  // empty optional means unlink.
  for (const std::optional<CloudProjectLink>& link :
       {std::optional<CloudProjectLink>(CloudProjectLink{"p2", "org", "Two", "two", std::nullopt}),
        std::optional<CloudProjectLink>()}) {
    // The first round ends with the project linked to p2, for which no push route is scripted.
    // Restoring both the link to p1 and the missing marker lets the second round sync as the first
    // did.
    base::removeAll(project.file(".tovik"));
    writeProject(project.path(), R"("remote": {"projectId": "p1"})");
    ASSERT_TRUE(base::waitFor(service->sync()));
    ASSERT_FALSE(base::waitFor(service->hasUnsyncedChanges()));
    base::waitFor(service->linkProject(link));
    EXPECT_EQ(service->linkedProjectId(), link ? std::optional<std::string>("p2") : std::nullopt);
    // The marker is emptied to {} and not deleted, so the file can still be read while it names no
    // revision.
    EXPECT_EQ(marker(project.path()), Json::object()) << "rev-4 is a revision of p1";
    EXPECT_EQ(base::waitFor(service->syncedRevisionId()), std::nullopt);
    EXPECT_TRUE(base::waitFor(service->hasUnsyncedChanges()));
  }
}

TEST_F(PlatformSyncServiceTest, LinkingAFolderWithoutAProjectJsonCreatesOneWithTheDefaultsAndTheRemote) {
  // No routes are scripted, because linking works on the local manifest and needs no answer from
  // the platform.
  serve(Json::object());
  base::removeAll(project.file("project.json"));
  base::waitFor(service->linkProject(CloudProjectLink{"p2", "org", "Two", "two", std::nullopt}));
  const Json written = Json::parse(read("project.json"));
  EXPECT_EQ(written["schemaVersion"], 1);
  EXPECT_EQ(written["remote"]["projectId"], "p2");
  EXPECT_EQ(written["remote"]["orgId"], "org");
  EXPECT_EQ(written["configurations"], Json::array());
  // The three members are schemaVersion, remote and configurations. The link's name "Two" does not
  // turn into a title, and no entry is made up.
  EXPECT_EQ(written.size(), 3u) << written.dump();
  EXPECT_EQ(read("project.json").back(), '\n');
  EXPECT_EQ(service->linkedProjectId(), "p2");
}

TEST_F(PlatformSyncServiceTest, LinkingOverAProjectJsonThatDoesNotReadWritesNothingAndSaysWhy) {
  serve(Json::object());
  // Cut off after the colon, so the text fails as JSON before any field can be looked at.
  const std::string broken = "{\"schemaVersion\": ";
  base::writeFileAtomically(project.file("project.json"), broken);
  ::testing::internal::CaptureStderr();
  // The refusal is told on standard error, so the capture has to be open before this call and
  // closed before the text is compared.
  base::waitFor(
      service->linkProject(CloudProjectLink{"p2", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("[sync] the project was not linked: its project.json does not read: "), std::string::npos)
      << said;
  EXPECT_EQ(read("project.json"), broken) << "the file being fixed is left as it is";
}

TEST_F(PlatformSyncServiceTest, ARestampOnlySavesTheManifestWhenTheStampChanges) {
  // The 50vh width gives the source a runtime requirement that the manifest does not record yet,
  // so the first restamp has something to change.
  base::writeFileAtomically(project.file("tovik/main.tovik"), "SizedBox width: 50vh\n");
  serve(Json::object());
  struct stat before {};
  const auto first = base::waitFor(service->restampRuntimeRequirement());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->changed());
  // Reads the manifest back from disk, which shows that the stamp was saved and not merely
  // returned.
  EXPECT_EQ(project::readManifestFile(project.path())->minRuntime, first->requirement.minRuntime);
  // Taken after the first restamp, so the baseline is the file that already carries the stamp.
  ASSERT_EQ(::stat(project.file("project.json").c_str(), &before), 0);
  const auto second = base::waitFor(service->restampRuntimeRequirement());
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->changed());
  struct stat after {};
  ASSERT_EQ(::stat(project.file("project.json").c_str(), &after), 0);
  // Saving by replacing the file would give it a new inode, so an equal number shows that the file
  // was left in place. Comparing contents would not reveal a save of identical text.
  EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged stamp is not saved again";
}

// The current revision of cloud project p7, listing `files` (path → bytes); `served` replaces
// what a blob route answers.
Json downloadRoutes(const std::vector<std::pair<std::string, std::string>>& files,
                    std::map<std::string, Json> served = {}, Json revision = Json("rev-9")) {
  // As with a push, hashes are taken from the listed bytes, so an entry in `served` changes the
  // blob's answer and not what the manifest promises.
  Json routes = Json::object();
  Json listed = Json::array();
  for (const auto& [path, bytes] : files) {
    listed.push_back({{"path", path}, {"sha256", hexSha(bytes)}});
    routes["/api/v1/projects/p7/blobs/" + hexSha(bytes)] =
        Json::array({served.count(path) ? served[path] : Json{{"status", 200}, {"body", bytes}}});
  }
  Json manifest{{"revisionId", revision}, {"files", listed}};
  // Only the default revision carries a number. Any other id, such as rev-0, leaves it out, and
  // the label then has to come from the id.
  if (revision == "rev-9") manifest["revision"] = 9;
  routes["/api/v1/projects/p7/snapshots/current"] = Json::array({jsonAnswer(manifest)});
  return routes;
}

TEST_F(PlatformSyncServiceTest, ADownloadWritesTheRevisionLinksTheFolderAndMarksItSynced) {
  // Of the four listed files two are refused, one for climbing out of the folder and one for its
  // drive prefix. The total is therefore 2 and the progress runs (1, 2), (2, 2). The revision's
  // own project.json links to "old", so the given link has to be written after the files.
  serve(downloadRoutes({{"project.json", R"({"schemaVersion": 1, "remote": {"projectId": "old"}})"},
                        {"tovik/main.tovik", "Text \"cloud\"\n"},
                        {"../escape.txt", "x"},
                        {"C:/windows.txt", "x"}}));
  // One level below `other`, so that a followed "../escape.txt" would land inside the temporary
  // directory, where the test can look for it.
  const std::string destination = other.file("shop");
  base::makeDirectories(destination);
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  int finished = 0;
  const auto written = base::waitFor(service->downloadRevisionTo(
      destination, {"p7", "o-1", "Shop", "shop", "https://shop.content.tovik.site"},
      [&](std::int64_t done, std::int64_t total) { progress.emplace_back(done, total); },
      [&] { ++finished; }));
  ASSERT_TRUE(written);
  EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(base::readFile(destination + "/tovik/main.tovik"), "Text \"cloud\"\n");
  EXPECT_FALSE(base::pathExists(other.file("escape.txt")));
  EXPECT_FALSE(base::pathExists(destination + "/C:"));
  const auto manifest = project::readManifestFile(destination);
  ASSERT_TRUE(manifest && manifest->remote);
  EXPECT_EQ(manifest->remote->projectId, "p7") << "the given link replaces the downloaded one";
  EXPECT_EQ(manifest->remote->slug, "shop");
  EXPECT_EQ(marker(destination)["lastSyncedRevisionId"], "rev-9");
  EXPECT_EQ(marker(destination)["revisionLabel"], "9");
  // Both accepted files are counted, but the download state has no label; the label "9" is kept in
  // the marker.
  EXPECT_EQ(service->downloadState().value(), PlatformSyncState::done(std::nullopt, 2));
  // The open project is a different folder, so its sync state must not take over the result of the
  // download.
  EXPECT_EQ(service->state().value(), PlatformSyncState::idle()) << "a download leaves the sync state";
}

TEST_F(PlatformSyncServiceTest, AnEmptyRevisionStillFinishesAndLinksTheFolder) {
  serve(downloadRoutes({}, {}, Json("rev-0")));
  int calls = 0, finished = 0;
  ASSERT_TRUE(base::waitFor(service->downloadRevisionTo(
      other.path(), {"p7"}, [&](std::int64_t, std::int64_t) { ++calls; }, [&] { ++finished; })));
  // Progress is reported per file, so an empty revision reports none, while the finishing callback
  // still runs once.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(finished, 1);
  // The revision brought no project.json, so this one was created by the linking step, with the
  // default schema version.
  EXPECT_EQ(project::readManifestFile(other.path())->remote->projectId, "p7");
  EXPECT_EQ(project::readManifestFile(other.path())->schemaVersion, 1);
  EXPECT_EQ(marker(other.path())["revisionLabel"], "rev-0")
      << "a revision without a number is named by its id";
}

TEST_F(PlatformSyncServiceTest, AFailedDownloadEndsInItsErrorState) {
  struct Case {
    Json routes;
    PlatformSyncState expected;
    const char* why;
  };
  // A 404 on the current snapshot means that nothing was pushed yet and gets its own error kind. A
  // 429 is recognised from the status alone, since its body is empty here. In the tampered case
  // the body does not hash to the digest of "a" that the manifest lists.
  const std::vector<Case> cases{
      {Json{{"/api/v1/projects/p7/snapshots/current", Json::array({problem(404, {{"code", "not_found"}})})}},
       PlatformSyncState::failed(PlatformSyncErrorKind::noRevision), "never pushed"},
      {downloadRoutes({{"a.txt", "a"}}, {{"a.txt", Json{{"status", 200}, {"body", "tampered"}}}}),
       PlatformSyncState::failed(PlatformSyncErrorKind::server, "blob does not match the manifest"),
       "tampered"},
      {downloadRoutes({{"a.txt", "a"}}, {{"a.txt", Json{{"status", 307}}}}),
       PlatformSyncState::failed(PlatformSyncErrorKind::server, "redirect without a location"),
       "no location"},
      {Json{{"/api/v1/projects/p7/snapshots/current", Json::array({problem(429, Json::object())})}},
       PlatformSyncState::failed(PlatformSyncErrorKind::rateLimited), "rate limited"},
  };
  for (const Case& each : cases) {
    // Each case starts from an empty folder, so a file found afterwards can only come from that
    // case's download.
    base::removeAll(other.path());
    base::makeDirectories(other.path());
    serve(each.routes);
    // Both callbacks may be null; progress and completion are then simply not reported.
    EXPECT_FALSE(base::waitFor(service->downloadRevisionTo(other.path(), {"p7"}, nullptr, nullptr)))
        << each.why;
    EXPECT_EQ(service->downloadState().value(), each.expected) << each.why;
    EXPECT_FALSE(base::pathExists(other.file("a.txt"))) << each.why;
    EXPECT_FALSE(base::pathExists(other.file("project.json"))) << each.why;
  }
}

// A failure of the file system or of the connection midway ends the download in its error
// state too, and what it had written goes again.
TEST_F(PlatformSyncServiceTest, ADownloadFailingMidwayEndsInErrorAndLeavesNothingHalfWritten) {
  std::string deep;
  // 3,000 rounds of "d/" make 6,000 characters, more than the 4,096 that Linux accepts in one
  // path, although each folder name is short.
  for (int i = 0; i < 3000; ++i) deep += "d/";
  const struct {
    Json routes;
    const char* why;
  } cases[] = {
      {downloadRoutes({{"a.txt", "a"}, {"a.txt/b.txt", "b"}}), "a file where the revision has a folder"},
      {downloadRoutes({{"a.txt", "a"}, {deep + "b.txt", "b"}}), "a path 3,000 folders deep"},
  };
  for (const auto& each : cases) {
    base::removeAll(other.path());
    base::makeDirectories(other.path());
    serve(each.routes);
    EXPECT_FALSE(base::waitFor(service->downloadRevisionTo(other.path(), {"p7"}, nullptr, nullptr)))
        << each.why;
    const PlatformSyncState state = service->downloadState().value();
    EXPECT_EQ(state.phase, platform::PlatformOpPhase::error) << each.why;
    // The detail must be there, but its wording is left open, unlike in the table of server
    // failures above.
    EXPECT_TRUE(state.errorDetail && !state.errorDetail->empty()) << each.why;
    // a.txt is valid in itself and comes first in both listings, so it is the file that a missing
    // cleanup would leave behind.
    EXPECT_FALSE(base::pathExists(other.file("a.txt"))) << each.why;
    EXPECT_FALSE(base::pathExists(other.file("project.json"))) << each.why;
  }
}

TEST_F(PlatformSyncServiceTest, TheCatalogMergesLocalFoldersWithEveryWorkspacesCloudProjects) {
  // Five folders for five situations: a and b share the link to p1, gone is linked to a project
  // the cloud does not list, plain has no link, and broken has a manifest that does not parse.
  const std::string a = other.file("a"), b = other.file("b"), gone = other.file("gone"),
                    plain = other.file("plain"), broken = other.file("broken");
  writeProject(
      a,
      R"("remote": {"projectId": "p1"}, "configurations": [{"name": "W", "target": "web", "kind": "website"}])");
  writeProject(b, R"("remote": {"projectId": "p1"})");
  writeProject(gone, R"("remote": {"projectId": "p-gone", "orgId": "o-9"})");
  writeProject(plain, "");
  base::makeDirectories(broken);
  base::writeFileAtomically(broken + "/project.json", "{ broken");
  // Three workspaces, of which the middle one answers 500. The projects of o-1 were read before
  // that and stay, while p3 in o-3 is never reached.
  serve(Json{
      {"/api/v1/organizations",
       Json::array({jsonAnswer(Json::array({{{"orgId", "o-1"}, {"slug", "one"}, {"name", "One"}},
                                            {{"orgId", "o-2"}, {"slug", "two"}, {"name", "Two"}},
                                            {{"orgId", "o-3"}, {"slug", "three"}, {"name", "Three"}}}))})},
      {"/api/v1/organizations/o-1/projects",
       Json::array({jsonAnswer(
           Json::array({{{"projectId", "p1"},
                         {"orgId", "o-1"},
                         {"slug", "shop"},
                         {"name", "Shop"},
                         {"updatedAt", "2026-03-01T10:00:00Z"}},
                        {{"projectId", "p2"}, {"orgId", "o-1"}, {"slug", "blog"}, {"name", "Blog"}}}))})},
      {"/api/v1/organizations/o-2/projects", Json::array({problem(500, Json::object())})},
      {"/api/v1/organizations/o-3/projects",
       Json::array({jsonAnswer(
           Json::array({{{"projectId", "p3"}, {"orgId", "o-3"}, {"slug", "x"}, {"name", "X"}}}))})},
  });
  const auto items = base::waitFor(service->loadProjectCatalog({a, b, gone, plain, broken}));
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.name);
  // Five folders less the replaced a make four, and Blog, the cloud project without a folder, is
  // the fifth. Shop gets no entry of its own because it is merged into b.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "gone", "plain", "broken", "Blog"}))
      << "linked folders first (the later of two replacing the earlier), then local, then cloud; the failed "
         "workspace ends the listing";
  // The merged entry draws on both sides: name and path come from the folder, slug, workspace and
  // modification time from the cloud.
  EXPECT_EQ(items[0].state, ProjectListItemState::downloaded);
  EXPECT_EQ(items[0].path, b);
  EXPECT_EQ(items[0].slug, "shop");
  EXPECT_EQ(items[0].workspaceName, "One");
  EXPECT_EQ(items[0].contentBaseUrl, "https://shop.content.tovik.site");
  EXPECT_TRUE(items[0].modifiedAt.has_value());
  // b has no configurations and counts as an app; the website configuration of the replaced folder
  // a does not carry over.
  EXPECT_EQ(items[0].kind, "app");
  // A link is enough to count as downloaded even when the cloud does not list the project. The id
  // and the workspace id then come from the folder's own manifest.
  EXPECT_EQ(items[1].state, ProjectListItemState::downloaded);
  EXPECT_EQ(items[1].id, "p-gone");
  EXPECT_EQ(items[1].orgId, "o-9");
  EXPECT_EQ(items[1].slug, std::nullopt) << "not listed in the cloud";
  EXPECT_EQ(items[2].state, ProjectListItemState::localOnly);
  EXPECT_EQ(items[3].kind, std::nullopt) << "an unreadable manifest";
  EXPECT_EQ(items[4].state, ProjectListItemState::cloudOnly);
  EXPECT_EQ(items[4].path, std::nullopt);
  EXPECT_EQ(items[4].orgId, "o-1");
}

TEST(StoreConfigurationTest, TheCandidateAndTheNameOfTheAddedConfiguration) {
  // Wraps a bare array of configurations into the smallest manifest the decoder takes.
  const auto manifestOf = [](const std::string& configurations) {
    return project::decodeManifest(R"({"schemaVersion": 1, "configurations": )" + configurations + "}");
  };
  struct Case {
    std::string configurations;
    std::optional<std::string> added;
  };
  // An Android configuration that already builds an aab leaves nothing to add, and neither does a
  // manifest without Android. Otherwise the new name is the Android one plus "_store". Names are
  // unique across targets, so an iOS configuration called A_store pushes the new one on to
  // A_store2.
  const std::vector<Case> cases{
      {R"([{"name": "A", "target": "android", "artifact": "apk"}, {"name": "B", "target": "android", "artifact": "aab"}])",
       std::nullopt},
      {R"([{"name": "W", "target": "web"}, {"name": "A", "target": "android"}])", "A_store"},
      {R"([{"name": "A", "target": "android"}, {"name": "A_store", "target": "ios"}])", "A_store2"},
      {R"([{"name": "I", "target": "ios"}])", std::nullopt},
  };
  for (const Case& each : cases) {
    const auto changed = withStoreConfiguration(manifestOf(each.configurations));
    ASSERT_EQ(changed.has_value(), each.added.has_value()) << each.configurations;
    if (!changed) continue;
    EXPECT_EQ(changed->second, *each.added);
    // Points into the manifest held by `changed`, so it is valid only as long as that is neither
    // moved nor modified.
    const project::BuildConfiguration* made = changed->first.configurationByName(*each.added);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->artifact, "aab");
    EXPECT_EQ(made->target, "android");
    // The addition goes to the end, so the existing configurations keep their order.
    EXPECT_EQ(changed->first.configurations.back().name, *each.added);
  }
}

TEST_F(PlatformSyncServiceTest, TheOwnerIsAskedOncePerLinkedProject) {
  serve(Json{
      {"/api/v1/projects/p1/membership",
       Json::array({jsonAnswer({{"projectSlug", "shop"}, {"ownerUserId", "u-1"}, {"role", "owner"}})})}});
  base::waitFor(service->refreshOwner());
  base::waitFor(service->refreshOwner());
  EXPECT_EQ(service->ownerUserId(), "u-1");
  EXPECT_EQ(service->servedSlug(), "shop");
  // One request for two refreshes: the second is satisfied by what the first learned about p1.
  EXPECT_EQ(api->received().size(), 1u);
}

TEST(SiteFactsTest, TheProbeKeepsOnlyNamedDomainsAndGivesNothingForABadAnswer) {
  base::EventLoop loop;
  struct Case {
    Json answer;
    std::optional<std::set<std::string>> domains;
  };
  // In the first case the mixed-case name is lowered and falls together with its duplicate, while
  // the empty string and the number 7 are dropped, which leaves one domain. The later answers give
  // no facts at all, and the 503 shows that a well-formed body does not make up for a failing
  // status.
  const std::vector<Case> cases{
      {jsonAnswer({{"domains", {"Shop.Example.COM", "", 7, "shop.example.com"}}}),
       std::set<std::string>{"shop.example.com"}},
      {jsonAnswer({{"domains", "shop.example.com"}}), std::nullopt},
      {jsonAnswer(Json::array()), std::nullopt},
      {Json{{"status", 200}, {"body", "{ not json"}}, std::nullopt},
      {jsonAnswer({{"domains", {"a.example"}}}, 503), std::nullopt},
      {Json{{"hang", true}}, std::nullopt},
  };
  for (const Case& each : cases) {
    // Each case gets its own server. The probe is handed the site's root and asks for the
    // well-known path by itself.
    base::testing_http::ScriptedHttpServer site(
        Json{{"routes", {{"/.well-known/tovik-site", Json::array({each.answer})}}}});
    const auto facts = base::waitFor(platform::probeSiteFacts(site.url("/")));
    ASSERT_EQ(facts.has_value(), each.domains.has_value()) << each.answer.dump();
    if (facts) {
      EXPECT_EQ(facts->domains, *each.domains);
    }
  }
  EXPECT_FALSE(base::waitFor(platform::probeSiteFacts(std::string())));
}

// Whatever the cloud answers, the local projects stay on the Projects screen.
TEST_F(PlatformSyncServiceTest, TheCatalogKeepsTheLocalFoldersWhateverTheCloudAnswers) {
  const std::string a = other.file("a");
  writeProject(a, R"("remote": {"projectId": "p1"})");
  const std::string html = "<html><body>Sign in to the hotel network</body></html>";
  // The portal page and the cut connection both arrive with status 200, so the catalog has to
  // judge the body. The other two are valid JSON of the wrong shape: a number as id with an array
  // as name, and an object where a list belongs.
  const struct {
    const char* why;
    Json organizations;
  } cases[] = {
      {"a field of the wrong type",
       Json::array({jsonAnswer(Json::array({{{"orgId", 7}, {"slug", "one"}, {"name", Json::array()}}}))})},
      {"a captive portal's page",
       Json::array({Json{{"status", 200}, {"headers", Json::array({Json::array({"Content-Type", "text/html"})})}, {"body", html}}})},
      {"a connection cut before the answer",
       Json::array({Json{{"status", 200},
                         {"chunks", Json::array({Json{{"body", "[{\"orgId\": \"o-1\", "}}})}}})},
      {"not an array", Json::array({jsonAnswer(Json{{"orgId", "o-1"}})})},
  };
  for (const auto& each : cases) {
    serve(Json{{"/api/v1/organizations", each.organizations}});
    const auto items = base::waitFor(service->loadProjectCatalog({a}));
    ASSERT_EQ(items.size(), 1u) << each.why;
    EXPECT_EQ(items[0].name, "a") << each.why;
    EXPECT_EQ(items[0].path, a) << each.why;
    // The service hands back only the items, so the flag is read from the free function underneath
    // it. Serving again gives that second request a fresh script, and `client` is the new one by
    // the time it is used.
    serve(Json{{"/api/v1/organizations", each.organizations}});
    EXPECT_TRUE(base::waitFor(editor::loadProjectCatalog({a}, *client)).cloudUnreachable) << each.why;
  }
  // An empty list is a proper answer: having no workspaces is not the same as failing to reach the
  // cloud.
  serve(Json{{"/api/v1/organizations", Json::array({jsonAnswer(Json::array())})}});
  EXPECT_FALSE(base::waitFor(editor::loadProjectCatalog({a}, *client)).cloudUnreachable) << "the cloud answered";
  // No network: the platform's address leads nowhere.
  serve(Json{{"/api/v1/organizations", Json::array({jsonAnswer(Json::array())})}});
  // Replaces the client that serve() just made but keeps its token store, so the account is still
  // signed in and only the connection fails.
  client = std::make_shared<platform::TovikPlatformClient>(platform::PlatformConfig{"http://127.0.0.1:9"}, [] {},
                                                           memory.store, std::make_shared<base::CurlHttpClient>());
  // The service made by serve() was built on the previous client, so it is rebuilt to match the
  // new one.
  service = std::make_unique<EditorPlatformSyncService>([this] { return path.value(); },
                                                        std::make_shared<LocalEditorFileSystem>(), client, &path);
  const auto offline = base::waitFor(editor::loadProjectCatalog({a}, *client));
  // The local folder is still listed although no request could succeed, and the flag is what tells
  // this list from a complete one.
  ASSERT_EQ(offline.items.size(), 1u);
  EXPECT_EQ(offline.items[0].path, a);
  EXPECT_TRUE(offline.cloudUnreachable);
}


}  // namespace platform_sync_service_test
}  // namespace tovik::editor
