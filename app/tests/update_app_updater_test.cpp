/*
 * Runs AppUpdater against bundles that are really signed and zipped, a local HTTPS server that
 * offers them and a store with a cache folder of its own. A test makes archives with zipBundle(),
 * turns each into an index entry with offer() and publishes them with serve(); updater() then
 * builds the object under test on that server. The order is fixed: offer() only fills the route
 * table, serve() copies it into a new server, and updater() needs that server and its client. The
 * store is made by updater() too, so tests touch it only afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <map>

#include "app/update/app_updater.h"
#include "app/update/bundle_verifier.h"
#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/store/http_artifact_fetcher.h"
#include "platform/store/tovik_store.h"
#include "tools/content_signer/revision_signer.h"

namespace tovik::app::update {
namespace update_app_updater_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;
using content_signer::RevisionFile;
using content_signer::RevisionSigner;

std::string digestOfFile(const std::string& path) {
  return base::crypto::hexOf(base::crypto::sha256OfFile(path));
}

// Studio builds zipped by the zip program and offered by an artifact store over TLS.
class AppUpdaterTest : public ::testing::Test {
 protected:
  using Files = std::map<std::string, std::string>;

  // Only the text of tovik_studio depends on the build, such as "studio 5", which lets a test tell
  // from the unpacked folder which build it got.
  static Files buildFiles(std::int64_t build) {
    return {
        {"tovik_studio", "studio " + std::to_string(build)}, {"tovik_updater", "helper"}, {"lib/x.txt", "x"}};
  }

  // The bundle signed as `files`, then given `shipped` as its content.
  std::string zipBundle(std::int64_t build, const Files& files, std::optional<Files> shipped = std::nullopt,
                        bool signedBundle = true) {
    // The build names the folder inside the archive, such as tovik-studio-5, while the running
    // number keeps the sources of two archives of the same build apart.
    const std::string name = "tovik-studio-" + std::to_string(build);
    const std::string folder = work.file("src" + std::to_string(archives) + "/" + name);
    std::vector<RevisionFile> listed;
    // The manifest is made from this list and the folder from `shipped`, so a difference between
    // the two gives a bundle that does not match its own signature.
    for (const auto& [path, content] : files)
      listed.push_back({path, content, platform::ContentCodec::none, false});
    for (const auto& [path, content] : shipped.value_or(files)) {
      base::makeDirectories(base::parentPath(folder + "/" + path));
      base::writeFileAtomically(folder + "/" + path, content);
    }
    ::chmod((folder + "/tovik_studio").c_str(), 0755);
    // Without this step the bundle has no manifest at all, which is the unsigned case.
    if (signedBundle) {
      base::writeFileAtomically(
          folder + "/.manifest.json",
          signer.build("tovik-editor", "b" + std::to_string(build), build, listed).manifestText());
    }
    // The counter moves on only here, so the source folder above and the archive share one number.
    const std::string archive = work.file("archive" + std::to_string(archives++) + ".zip");
    // zip runs in the parent folder, so the paths in the archive start with the bundle's name and
    // not with the temporary folder.
    EXPECT_EQ(std::system(("cd " + base::parentPath(folder) + " && zip -qr " + archive + " " + name).c_str()),
              0);
    return archive;
  }

  Json offer(std::int64_t build, const std::string& archive, bool withDigest = true,
             const std::string& variant = "linux-x64") {
    // The variant is part of the path, so the same build offered for two systems gets two routes.
    const std::string path = "/files/" + std::to_string(build) + "-" + variant + ".zip";
    routes[path] = Json::array({Json{{"bodyFile", archive}}});
    // The origin stays a placeholder in the address, since the server that will have one is
    // started only in serve().
    Json artifact{{"category", "app"},
                  {"id", "tovik-editor"},
                  {"version", std::to_string(build)},
                  {"variant", variant},
                  {"sources", Json::array({Json{{"url", "{{origin}}" + path}}})}};
    // An entry without a digest is still a valid offer here; the updater has to decide what to do
    // with it.
    if (withDigest) artifact["sha256"] = digestOfFile(archive);
    return artifact;
  }

  // Every call replaces the server and the client, so the requests recorded start again from none,
  // while the cache folder keeps what was downloaded before.
  void serve(const Json& artifacts) {
    routes["/stable/index.json"] =
        Json::array({Json{{"body", base::writeCompactJson(Json{{"schema", 2}, {"artifacts", artifacts}})}}});
    server = std::make_unique<ScriptedHttpServer>(Json{{"routes", routes}}, Transport::https);
    // The server's certificate is known to no system store, so the client is given its authority
    // file.
    client =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = server->caFile()});
  }

  // With build 3 running, builds from 4 up count as newer. A second call makes a new store over
  // the same cache folder and so still finds archives fetched earlier.
  std::unique_ptr<AppUpdater> updater(std::int64_t running = 3) {
    store = std::shared_ptr<platform::TovikStore>(platform::TovikStore::forUrl(
        server->url("/stable/"), cache.path(), std::make_shared<platform::HttpArtifactFetcher>(client)));
    AppUpdater::Settings settings;
    settings.store = store;
    const BundleVerifier verifier(signer.roots());
    // The verifier is captured by copy, because the local one is gone once this function returns.
    settings.verifier = [verifier](const std::string& candidate, const std::string& bundle,
                                   std::int64_t runningBuild, std::int64_t candidateBuild) {
      return verifier.verify(candidate, bundle, runningBuild, candidateBuild);
    };
    settings.runningBuild = running;
    settings.runningBundle = work.file("running");
    settings.supportedVariants = {"linux-x64"};
    settings.stagingFolder = work.file("updates");
    settings.storeCacheRoot = cache.path();
    return std::make_unique<AppUpdater>(std::move(settings));
  }

  int requestsFor(const std::string& path) const {
    int count = 0;
    // The comparison adds 1 for each request whose address is exactly this path.
    for (const auto& request : server->received()) count += request.url == path;
    return count;
  }

  // Turns the exception into a text that can be compared. Only UpdateRefused is caught, so another
  // kind of failure ends the test instead of passing as a refusal.
  std::string refusal(AppUpdater& updater, const AvailableUpdate& offer) {
    try {
      base::waitFor(updater.prepare(offer));
    } catch (const UpdateRefused& refused) {
      return refused.what();
    }
    return "accepted";
  }

  // The loop and folders are declared before the server, client and store, so they are destroyed
  // after them.
  base::EventLoop loop;
  base::TempDir work{"tovik-app-updater"};
  base::TempDir cache{"tovik-app-store"};
  RevisionSigner signer;
  Json routes = Json::object();
  int archives = 0;
  std::unique_ptr<ScriptedHttpServer> server;
  std::shared_ptr<base::CurlHttpClient> client;
  std::shared_ptr<platform::TovikStore> store;
};

TEST_F(AppUpdaterTest, TheNewestSignedBuildIsPreparedAndOtherCachedBuildsAreEvicted) {
  // Build 9 has the highest number but is for another system, so 5 has to win.
  serve(Json::array({offer(4, zipBundle(4, buildFiles(4))), offer(5, zipBundle(5, buildFiles(5))),
                     offer(9, zipBundle(9, buildFiles(9)), true, "windows-x64")}));
  auto updater = this->updater();
  // Puts build 4 into the cache first; without it the eviction check further down would pass on an
  // empty cache.
  base::waitFor(store->resolve("app", "tovik-editor", "4", "linux-x64"));
  const std::optional<AvailableUpdate> found = base::waitFor(updater->check());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->build, 5);
  const PreparedUpdate prepared = base::waitFor(updater->prepare(*found));
  EXPECT_EQ(prepared.updateBuild, 5);
  EXPECT_EQ(prepared.applicationFolder, work.file("updates/5/tovik-studio-5"));
  EXPECT_EQ(base::readFile(prepared.applicationFolder + "/tovik_studio"), "studio 5");
  // 0100 is the owner's execute bit, which has to survive both zipping and unpacking or the studio
  // could not be started.
  EXPECT_TRUE(base::statPath(prepared.applicationFolder + "/tovik_studio")->permissions & 0100);
  EXPECT_FALSE(base::waitFor(store->isCached("app", "tovik-editor", "4", "linux-x64")));
  EXPECT_FALSE(base::waitFor(this->updater(5)->check()));  // the running build is not offered
}

TEST_F(AppUpdaterTest, UnsignedChangedOrExtraFilesAreRefusedAndTheirStagingIsGone) {
  Files changed = buildFiles(5);
  changed["lib/x.txt"] = "changed";
  Files extra = buildFiles(6);
  extra["lib/planted.so"] = "planted";
  // Build 5 has a changed file, 6 an extra file that the manifest does not list, and 7 no
  // manifest.
  serve(Json::array({offer(5, zipBundle(5, buildFiles(5), changed)),
                     offer(6, zipBundle(6, buildFiles(6), extra)),
                     offer(7, zipBundle(7, buildFiles(7), std::nullopt, false))}));
  auto updater = this->updater();
  for (std::int64_t build : {5, 6, 7}) {
    // The artifact is looked up by hand, since check() gives a single offer and each of the three
    // builds has to be tried.
    const platform::StoreArtifact artifact = [&] {
      for (const auto& each : base::waitFor(store->listCategory("app"))) {
        if (each.version == std::to_string(build)) return each;
      }
      return platform::StoreArtifact{};
    }();
    EXPECT_EQ(refusal(*updater, {build, artifact}),
              "refused to install the downloaded bundle: brokenSignature")
        << build;
    EXPECT_FALSE(base::pathExists(work.file("updates/" + std::to_string(build)))) << build;
  }
  // Nothing was ever written at this path, so the answer shows that the build numbers are compared
  // before the bundle is read; an equal build is not newer.
  EXPECT_EQ(BundleVerifier(signer.roots()).verify(work.file("x"), "", 5, 5), VerificationResult::notNewer);
}

TEST_F(AppUpdaterTest, WithoutADigestNothingIsDownloaded) {
  serve(Json::array({offer(5, zipBundle(5, buildFiles(5)), false)}));
  auto updater = this->updater();
  const std::optional<AvailableUpdate> found = base::waitFor(updater->check());
  // The build is still offered; it is prepare() that refuses it, and the count of 0 shows that it
  // does so before any download.
  ASSERT_TRUE(found);
  EXPECT_EQ(refusal(*updater, *found), "refused to install the downloaded bundle: brokenSignature");
  EXPECT_EQ(requestsFor("/files/5-linux-x64.zip"), 0);
}

TEST_F(AppUpdaterTest, ACachedArchiveThatNoLongerMatchesIsFetchedOnceMore) {
  const std::string first = zipBundle(5, buildFiles(5));
  serve(Json::array({offer(5, first)}));
  base::waitFor(this->updater()->check());
  // Leaves the first archive in the cache, where the later store finds it under the same version
  // but with another digest.
  base::waitFor(store->resolve("app", "tovik-editor", "5", "linux-x64"));
  // The store now declares another archive for the same version.
  Files changed = buildFiles(5);
  changed["lib/x.txt"] = "second";
  const std::string second = zipBundle(5, changed);
  // Drops the old route, so the new server can hand out nothing but the second archive.
  routes = Json::object();
  serve(Json::array({offer(5, second)}));
  auto updater = this->updater();
  const std::optional<AvailableUpdate> found = base::waitFor(updater->check());
  ASSERT_TRUE(found);
  const PreparedUpdate prepared = base::waitFor(updater->prepare(*found));
  EXPECT_EQ(base::readFile(prepared.applicationFolder + "/lib/x.txt"), "second");
  // The count covers the second server alone: one request means the stale copy was replaced, and
  // fetched no more than once.
  EXPECT_EQ(requestsFor("/files/5-linux-x64.zip"), 1);
}

TEST_F(AppUpdaterTest, TidyEvictsBuildsNotNewerAndOnlyPartFilesOlderThanADay) {
  serve(Json::array({offer(2, zipBundle(2, buildFiles(2))), offer(4, zipBundle(4, buildFiles(4)))}));
  // With 3 running, build 2 is outdated and goes, while 4 is still a possible update and stays.
  auto updater = this->updater(3);
  base::waitFor(store->resolve("app", "tovik-editor", "2", "linux-x64"));
  base::waitFor(store->resolve("app", "tovik-editor", "4", "linux-x64"));
  base::makeDirectories(cache.file("app/x"));
  const auto age = [&](const std::string& name, std::chrono::hours hours) {
    const std::string path = cache.file("app/x/" + name);
    base::writeFileAtomically(path, "part");
    // The time is set back after the write, which would otherwise stamp the present. 23 and 25
    // hours lie just on either side of the one-day limit.
    const time_t when = ::time(nullptr) - std::chrono::duration_cast<std::chrono::seconds>(hours).count();
    const struct utimbuf times { when, when };
    ::utime(path.c_str(), &times);
    return path;
  };
  const std::string young = age("a.zip.1.part", std::chrono::hours(23));
  const std::string old = age("b.zip.2.part", std::chrono::hours(25));
  // As old as the part file that is removed, but without the .part ending, so age alone must not
  // delete it.
  const std::string oldKept = age("c.zip", std::chrono::hours(25));
  base::waitFor(updater->tidy());
  EXPECT_FALSE(base::waitFor(store->isCached("app", "tovik-editor", "2", "linux-x64")));
  EXPECT_TRUE(base::waitFor(store->isCached("app", "tovik-editor", "4", "linux-x64")));
  EXPECT_TRUE(base::pathExists(young));
  EXPECT_FALSE(base::pathExists(old));
  EXPECT_TRUE(base::pathExists(oldKept));
}

}  // namespace update_app_updater_test
}  // namespace tovik::app::update
