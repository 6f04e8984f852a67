// The editor's side of the platform client: the pending referral code in the key-value storage, and
// the open project's cloud link and snapshot sync.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_referral_code_store.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::editor {
namespace platform_editor_services_test {

using base::Json;
using platform::ReferralSource;
using platform::StoredReferralCode;

// The storage is shared with the store, so a test can inspect or replace the raw value behind the
// store's back. It is declared first because the store is built from it.
struct ReferralStoreFixture {
  base::EventLoop loop;
  std::shared_ptr<platform::testing::MemoryStorage> storage =
      std::make_shared<platform::testing::MemoryStorage>();
  EditorReferralCodeStore store{storage};

  // Plants the text directly instead of going through write(), which is the only way here to give
  // the store a value that it would not have written itself.
  std::optional<StoredReferralCode> readText(const std::string& text) {
    storage->values[EditorReferralCodeStore::kKey] = language::TovikValue(text);
    return base::waitFor(store.read());
  }
};

TEST(EditorReferralCodeStoreTest, AWrittenCodeReadsBackAndClearRemovesTheKey) {
  ReferralStoreFixture f;
  EXPECT_EQ(base::waitFor(f.store.read()), std::nullopt);
  // Cut to milliseconds because the stored time is text with three decimals. A finer clock value
  // would not compare equal after the round trip.
  const auto at = std::chrono::time_point_cast<std::chrono::milliseconds>(platform::WallClock::now());
  base::waitFor(f.store.write({"team-one", at, ReferralSource::onboarding}));
  // The raw text is parsed as well, so the stored field names are pinned and not only the round
  // trip through the same class.
  const Json stored = Json::parse(f.storage->text(EditorReferralCodeStore::kKey));
  EXPECT_EQ(stored["code"], "team-one");
  EXPECT_EQ(stored["source"], "onboarding");
  const std::optional<StoredReferralCode> read = base::waitFor(f.store.read());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->code, "team-one");
  EXPECT_EQ(read->source, ReferralSource::onboarding);
  EXPECT_EQ(read->receivedAt, at);
  // The latest code replaces the earlier one.
  base::waitFor(f.store.write({"team-two", at, ReferralSource::link}));
  EXPECT_EQ(base::waitFor(f.store.read())->code, "team-two");
  base::waitFor(f.store.clear());
  // Clearing removes the entry itself. An empty text left under the key would also read as none,
  // so the read below could not tell the two apart.
  EXPECT_FALSE(f.storage->values.contains(EditorReferralCodeStore::kKey));
  EXPECT_EQ(base::waitFor(f.store.read()), std::nullopt);
}

// From blank text to an unreadable date, each entry breaks one thing: the syntax, the outer type,
// the code (missing, empty or a number) or the time (missing or no date). Reading must give none
// and not throw.
TEST(EditorReferralCodeStoreTest, StoredTextsThatHoldNoCodeReadAsNone) {
  ReferralStoreFixture f;
  for (const char* text : {"", "not json", "[1]", R"({"receivedAt":"2026-03-01T10:00:00.000"})",
                           R"({"code":"","receivedAt":"2026-03-01T10:00:00.000"})",
                           R"({"code":7,"receivedAt":"2026-03-01T10:00:00.000"})", R"({"code":"abcd"})",
                           R"({"code":"abcd","receivedAt":"yesterday"})"})
    EXPECT_EQ(f.readText(text), std::nullopt) << text;
}

// The two fields are treated differently. A source that is missing, unknown or of the wrong type
// falls back to link and keeps the code, while a bad time discards the whole entry.
TEST(EditorReferralCodeStoreTest, SourceDefaultsToLinkAndATimeThatIsNoTextReadsAsNone) {
  ReferralStoreFixture f;
  for (const char* text : {R"({"code":"abcd","receivedAt":"2026-03-01T10:00:00.000"})",
                           R"({"code":"abcd","receivedAt":"2026-03-01T10:00:00.000","source":"mail"})",
                           R"({"code":"abcd","receivedAt":"2026-03-01T10:00:00.000","source":1})",
                           R"({"code":"abcd","receivedAt":"2026-03-01T10:00:00.000","source":null})"}) {
    const std::optional<StoredReferralCode> read = f.readText(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read->source, ReferralSource::link) << text;
  }
  // A number, null and a list around a valid time: the time has to be a text itself.
  for (const char* text : {R"({"code":"abcd","receivedAt":5})", R"({"code":"abcd","receivedAt":null})",
                           R"({"code":"abcd","receivedAt":["2026-03-01T10:00:00.000"]})"})
    EXPECT_EQ(f.readText(text), std::nullopt) << text;
}

// The id in this path is the projectId that SetUp writes into the manifest, so the two have to
// change together.
const std::string kSnapshots = "/api/v1/projects/cp-9/snapshots";

class EditorPlatformSyncServiceTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  base::TempDir project{"platform-sync"};
  // Can be changed by a test to play another or no open project. It is initialised from the folder
  // above and so has to follow it.
  std::optional<std::string> root = project.path();
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<EditorPlatformSyncService> sync;

  // Prepares the project on disk, the server's answers and a signed-in account before the client
  // and the service are built on top of them.
  void SetUp() override {
    base::writeFileAtomically(project.file("project.json"),
                              R"({"schemaVersion": 1, "entry": "tovik/main.tovik",
      "remote": {"projectId": "cp-9"},
      "configurations": [{"name": "Android", "target": "android"}, {"name": "Site", "target": "web", "kind": "website"}]})");
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/main.tovik"), "<Screen/>");
    Json routes = Json::object();
    // A push takes two steps: the negotiation names the revision, and the commit goes to a path
    // that contains that name. The "rev-4" in this answer must therefore match the route below.
    routes[kSnapshots + ":negotiate"] =
        Json::array({platform::testing::jsonAnswer({{"revisionId", "rev-4"}})});
    routes[kSnapshots + "/rev-4:commit"] =
        Json::array({platform::testing::jsonAnswer({{"revisionId", "rev-4"}, {"revision", 4}})});
    Json script = Json::object();
    script["routes"] = std::move(routes);
    api =
        std::make_unique<base::testing_http::ScriptedHttpServer>(script, base::testing_http::Transport::http);
    // The account and its tokens are placed in the store that the client receives, so requests can
    // be made without signing in.
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, memory.store,
        std::make_shared<base::CurlHttpClient>());
    // The root is passed as a callback, so a test that changes it affects the service already
    // built.
    sync = std::make_unique<EditorPlatformSyncService>([this] { return root; },
                                                       std::make_shared<LocalEditorFileSystem>(), client);
  }
};

TEST_F(EditorPlatformSyncServiceTest, TheManifestGivesTheLinkConfigurationsAndSlug) {
  EXPECT_EQ(sync->linkedProjectId(), "cp-9");
  const std::vector<platform::SyncBuildConfiguration> listed = sync->configurations();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].name, "Site");
  EXPECT_EQ(listed[1].kind, "website");
  EXPECT_EQ(sync->configurationNamed("Android")->target, "android");
  // A name that is not in the manifest gives no configuration instead of a default one.
  EXPECT_EQ(sync->configurationNamed("iOS"), std::nullopt);
  const std::string folder = project.path().substr(project.path().find_last_of('/') + 1);
  // Trailing slashes are ignored: for a root such as "/tmp/abc//" the slug is "abc" and not an
  // empty name.
  root = project.path() + "//";
  EXPECT_EQ(sync->projectSlug(), folder);

  // A manifest that does not read links nothing; no open project has nothing to sync.
  base::writeFileAtomically(project.file("project.json"), "{ broken");
  // The same service object now finds no link, so the manifest is read again from disk and not
  // remembered from the first call.
  EXPECT_EQ(sync->linkedProjectId(), std::nullopt);
  EXPECT_TRUE(sync->configurations().empty());
  root.reset();
  EXPECT_EQ(sync->projectSlug(), std::nullopt);
  // With no project open there is nothing unsynced, and asking for a revision gives none instead
  // of failing.
  EXPECT_FALSE(base::waitFor(sync->hasUnsyncedChanges()));
  EXPECT_EQ(base::waitFor(sync->ensureRevision()), std::nullopt);
  // Reading the link, the configurations and the slug is purely local work, and so is the case
  // without a project.
  EXPECT_TRUE(api->received().empty());
}

TEST_F(EditorPlatformSyncServiceTest, ARevisionIsPushedOnlyWhenTheFilesChanged) {
  // Nothing has been pushed yet, so the project counts as changed from the start.
  EXPECT_TRUE(base::waitFor(sync->hasUnsyncedChanges()));
  EXPECT_EQ(base::waitFor(sync->ensureRevision()), "rev-4");
  // The two requests are the negotiation and the commit, so the first body is the one that
  // declares the files.
  ASSERT_EQ(api->received().size(), 2u);
  const Json declared = Json::parse(api->received()[0].body);
  std::vector<std::string> paths;
  for (const Json& file : declared["files"]) paths.push_back(file["path"]);
  // Both project files are declared with paths relative to the root, in sorted order.
  EXPECT_EQ(paths, (std::vector<std::string>{"project.json", "tovik/main.tovik"}));
  EXPECT_EQ(base::waitFor(sync->syncedRevisionId()), "rev-4");
  // The label is the commit's revision number as text, while the id is the "rev-4" used in the
  // request paths.
  EXPECT_EQ(base::waitFor(sync->syncedRevisionLabel()), "4");
  EXPECT_FALSE(base::waitFor(sync->hasUnsyncedChanges()));

  // Nothing changed: the synced revision without a request.
  EXPECT_EQ(base::waitFor(sync->ensureRevision()), "rev-4");
  // The count is still two, so the second call was answered from what the first one had recorded.
  EXPECT_EQ(api->received().size(), 2u);
  // The studio's own state files do not count as a change; an edited document does.
  base::makeDirectories(project.file(".tovik"));
  base::writeFileAtomically(project.file(".tovik/state.json"), "{}");
  EXPECT_FALSE(base::waitFor(sync->hasUnsyncedChanges()));
  // The new text differs from the pushed one, which is what makes the project count as changed
  // again.
  base::writeFileAtomically(project.file("tovik/main.tovik"), "<Screen title=\"x\"/>");
  EXPECT_TRUE(base::waitFor(sync->hasUnsyncedChanges()));
}

}  // namespace platform_editor_services_test
}  // namespace tovik::editor
