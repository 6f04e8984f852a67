/*
 * Checks that restoring a revision into a project folder either finishes completely or leaves the
 * folder alone. serve() scripts the routes and rebuilds the server, client and service in that
 * order, so it has to run before restore(), which waits on the event loop until the checkout ends.
 * The tests then judge the files on disk and what the service reports as synced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_platform_sync_service.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::editor {
namespace platform_sync_checkout_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

std::string hexSha(const std::string& text) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return base::crypto::hexOf(base::crypto::sha256Of(std::span<const std::uint8_t>(data, text.size())));
}

// A linked project on disk and a platform over TLS that serves revision rev-2 of it.
class PlatformSyncCheckoutTest : public ::testing::Test {
 protected:
  PlatformSyncCheckoutTest() {
    base::writeFileAtomically(
        project.file("project.json"),
        R"({"schemaVersion": 1, "title": "Shop", "version": "1.0.0", "entry": "tovik/main.tovik",
                                  "remote": {"projectId": "p1"}})");
    base::makeDirectories(project.file("lib"));
    base::writeFileAtomically(project.file("lib/a.tovik"), "old a");
    base::writeFileAtomically(project.file("keep.txt"), "local only");
  }

  // rev-2 lists `files` (path → bytes); `served` replaces what a blob route answers.
  void serve(const std::vector<std::pair<std::string, std::string>>& files,
             std::map<std::string, Json> served = {}) {
    Json routes = Json::object();
    Json listed = Json::array();
    for (const auto& [path, bytes] : files) {
      // The hash comes from the listed bytes even when `served` replaces the answer. Overriding
      // "docs/b.txt" with "tampered" therefore still lists the digest of "b", and the mismatch is
      // left for the client to find.
      const std::string sha = hexSha(bytes);
      listed.push_back({{"path", path}, {"sha256", sha}});
      const std::string route = "/api/v1/projects/p1/blobs/" + sha;
      routes[route] =
          Json::array({served.count(path) ? served[path] : Json{{"status", 200}, {"body", bytes}}});
    }
    routes["/api/v1/projects/p1/snapshots/rev-2"] = Json::array(
        {platform::testing::jsonAnswer({{"revisionId", "rev-2"}, {"revision", 2}, {"files", listed}})});
    // The server has to exist before the client, which takes both its certificate file and its
    // address from it.
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", routes}}, Transport::https);
    auto curl =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    // Both store calls are waited for, so the account and its tokens are in place before the
    // client can send a request.
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"sync-access", "sync-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    service = std::make_unique<EditorPlatformSyncService>([this] { return std::optional(project.path()); },
                                                          std::make_shared<LocalEditorFileSystem>(), client);
  }

  bool restore() { return base::waitFor(service->checkoutRevision("rev-2", "2")); }
  std::string read(const std::string& path) { return base::readFile(project.file(path)); }

  // Declared first, the loop is destroyed last, after the service, client and server below it.
  base::EventLoop loop;
  base::TempDir project{"tovik-checkout-project"};
  base::TempDir outside{"tovik-checkout-outside"};
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<EditorPlatformSyncService> service;
};

TEST_F(PlatformSyncCheckoutTest, ARestoreWritesTheRevisionKeepsOtherFilesAndCountsAsSynced) {
  // The link leads to a second temporary directory, so a write that followed it would show up
  // there as x.txt.
  std::filesystem::create_directory_symlink(outside.path(), project.file("linked"));
  // Two entries are ordinary; one climbs out of the project and one passes through the link. The
  // restore still succeeds, so such paths are skipped and do not fail the whole checkout.
  serve({{"lib/a.tovik", "new a"}, {"docs/b.txt", "b"}, {"../escape.txt", "x"}, {"linked/x.txt", "through"}});
  ASSERT_TRUE(restore());
  EXPECT_EQ(read("lib/a.tovik"), "new a");
  EXPECT_EQ(read("docs/b.txt"), "b");
  EXPECT_EQ(read("keep.txt"), "local only") << "a file the revision does not list stays";
  EXPECT_FALSE(base::pathExists(project.file("../escape.txt")));
  EXPECT_FALSE(base::pathExists(outside.file("x.txt"))) << "nothing is written through a link";
  EXPECT_EQ(base::waitFor(service->syncedRevisionId()), "rev-2");
  EXPECT_EQ(base::waitFor(service->syncedRevisionLabel()), "2");
  EXPECT_FALSE(base::waitFor(service->hasUnsyncedChanges())) << "the stored hash covers the kept files";
}

TEST_F(PlatformSyncCheckoutTest, ATamperedBlobOrARedirectWithoutALocationLeavesTheProjectAsItWas) {
  const std::vector<std::pair<std::map<std::string, Json>, std::string>> cases{
      {{{"docs/b.txt", Json{{"status", 200}, {"body", "tampered"}}}}, "tampered blob"},
      {{{"docs/b.txt", Json{{"status", 302}}}}, "redirect without a location"},
      {{{"docs/b.txt", Json{{"status", 500}, {"body", "{}"}}}}, "server error"},
  };
  // The project is not reset between cases, so each one also depends on the case before having
  // changed nothing.
  for (const auto& [served, why] : cases) {
    // The good blob is listed before the bad one. A checkout that wrote files as they arrived
    // would already have replaced lib/a.tovik when docs/b.txt failed.
    serve({{"lib/a.tovik", "new a"}, {"docs/b.txt", "b"}}, served);
    EXPECT_FALSE(restore()) << why;
    EXPECT_EQ(read("lib/a.tovik"), "old a") << why << ": no file is written before every blob checked";
    EXPECT_FALSE(base::pathExists(project.file("docs"))) << why;
    // Without a marker the failed restore cannot pass for a sync to rev-2.
    EXPECT_FALSE(base::pathExists(project.file(".tovik/sync.json"))) << why;
  }
}

}  // namespace platform_sync_checkout_test
}  // namespace tovik::editor
