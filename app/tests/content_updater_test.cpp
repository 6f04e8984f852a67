/*
 * Runs the revision updater against a scripted HTTP server and checks what it installs, refuses,
 * skips or reuses. A signer builds a revision, its manifest and blobs become server routes, and an
 * updater checks them and commits to a store in a temporary folder. The tests then look at three
 * things: the returned outcome, the requests the server received, and the store read back through
 * a content reader. Signer, store and folders live for a whole test, while runCheck makes a new
 * server and updater each time, so only what was stored carries over between its checks. One test
 * also starts this program again as a second process over the same store folder.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <set>

#include "app/content/http_content_transport.h"
#include "app/content/revision_content_reader.h"
#include "app/content/revision_source.h"
#include "app/content/revision_store.h"
#include "app/content/revision_updater.h"
#include "app/http/common_http_client.h"
#include "app/logging/app_logger.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/process/process_options.h"
#include "base/process/run_process.h"
#include "base/tests/scripted_http_server.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/x25519_key_pair.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "tools/content_signer/revision_signer.h"
#include "tools/content_signer/signer_key_folder.h"

namespace tovik::app {
namespace content_updater_test {

using content_signer::BuiltRevision;
using content_signer::RevisionFile;
using content_signer::RevisionSigner;

// A route holds a list of answers, so even a single one is wrapped in an array. The body travels
// as hex because blob bytes need not be valid text.
base::Json blobAnswer(const std::vector<std::uint8_t>& bytes) {
  return base::Json::array({base::Json::object({{"status", 200}, {"bodyHex", platform::hex(bytes)}})});
}

base::Json status404() { return base::Json::object({{"status", 404}, {"body", ""}}); }

// Routes for one revision: the manifest text and every blob by its hash.
base::Json revisionRoutes(const BuiltRevision& built, const std::string& manifestText) {
  base::Json routes = base::Json::object();
  // The manifest text is passed in separately from the revision, so a test can serve a damaged
  // text beside intact blobs.
  routes["/v1/current"] = base::Json::array({base::Json::object(
      {{"status", 200},
       {"headers", base::Json::array({base::Json::array({"Content-Type", "application/json"})})},
       {"body", manifestText}})});
  // Routes are named by blob hash, not by file path, so a changed blob has to be put under the old
  // hash on purpose to test the mismatch.
  for (const auto& [path, blob] : built.blobs) routes["/v1/blob/" + built.blobHash(path)] = blobAnswer(blob);
  return routes;
}

// The other process of the two-process check: one check of the revision the parent serves,
// from a store object of its own over the same folder; its outcome goes to a file there.
TEST(RevisionUpdaterChild, ChecksOnce) {
  // The variable is set only by the parent test. In an ordinary run of the whole program this test
  // skips itself and touches no folder.
  const char* support = std::getenv("TOVIK_TEST_CHECK_SUPPORT");
  if (!support) GTEST_SKIP() << "run by the two-process check in a child process";
  initializeAppLogger();
  base::EventLoop loop;
  RevisionSigner signer;
  // A new signer has keys of its own, so the parent's keys must be loaded before its public key
  // and roots are used below; otherwise this process would not trust the parent's manifest.
  content_signer::useKeyFolder(signer, std::getenv("TOVIK_TEST_CHECK_KEYS"));
  auto transport = std::make_shared<HttpContentTransport>(
      std::getenv("TOVIK_TEST_CHECK_URL"),
      platform::BuildCertificate{"build-1", signer.buildPublicKey(), "root-1", {1}},
      std::vector<platform::SigningCertificate>{}, std::make_shared<CommonHttpClient>());
  // No seed is given, so blobs can come only from the store or the server.
  auto updater = std::make_shared<RevisionUpdater>(std::make_shared<RevisionStore>("studio", support),
                                                   transport, signer.roots(), nullptr);
  const UpdateOutcome outcome = base::waitFor(updater->check());
  // The outcome goes through a file because the exit code tells only whether the test passed. The
  // parent reads it after this process has ended.
  base::writeFileAtomically(std::string(support) + "/child-outcome", nameOf(outcome));
}

class RevisionUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override { initializeAppLogger(); }

  // Each call makes a new client, transport and updater over the one store of the fixture.
  // Anything an updater remembers only in itself, such as its skipped files, is lost unless the
  // caller keeps that updater.
  std::shared_ptr<RevisionUpdater> updaterFor(const base::testing_http::ScriptedHttpServer& server,
                                              ContentRequestLimits limits = {}) {
    auto client = std::make_shared<CommonHttpClient>();
    auto transport = std::make_shared<HttpContentTransport>(
        server.url(""), platform::BuildCertificate{"build-1", signer.buildPublicKey(), "root-1", {1}},
        std::vector<platform::SigningCertificate>{}, client, limits);
    // Reads from a folder that is empty unless the test fills it. A test that wants seed copies
    // must write them before the check starts.
    auto seed = std::make_shared<BundledRevisionSource>(
        std::make_shared<render::TovikFileAssetBundle>(seedDir.path()), "");
    return std::make_shared<RevisionUpdater>(store, transport, signer.roots(), seed);
  }

  // Replaces the server, so blobRequests afterwards reports only the requests of this check. The
  // server stays in the fixture after the return, which lets a kept updater go on downloading from
  // it. Pass kept when the test needs the updater's own state later.
  UpdateOutcome runCheck(const base::Json& routes, std::shared_ptr<RevisionUpdater>* kept = nullptr) {
    server =
        std::make_unique<base::testing_http::ScriptedHttpServer>(base::Json::object({{"routes", routes}}));
    auto updater = updaterFor(*server);
    if (kept) *kept = updater;
    return base::waitFor(updater->check());
  }

  // Needs a server, so it may be called only after runCheck or after the test has set one. The
  // order of the requests is kept.
  std::vector<std::string> blobRequests() const {
    std::vector<std::string> urls;
    for (const auto& request : server->received()) {
      if (request.url.rfind("/v1/blob/", 0) == 0) urls.push_back(request.url);
    }
    return urls;
  }

  std::vector<std::string> revisionFolders() const {
    std::vector<std::string> names;
    const std::string folder = store->projectFolder() + "/revisions";
    // Before anything has been staged the folder may not exist, which counts as no revisions
    // rather than as an error.
    if (!base::isDirectory(folder)) return names;
    for (const auto& entry : base::listDirectory(folder)) names.push_back(entry.path);
    return names;
  }

  // Builds a new reader on every call, so the result comes from what is stored now. It takes the
  // build's key pair and the trusted roots and gives back the plain text that was passed to build,
  // not the stored blob.
  std::optional<std::string> readStored(const std::string& path) {
    RevisionContentReader reader(std::make_shared<StoredRevisionSource>(store),
                                 platform::X25519KeyPair::fromSeed(signer.buildPrivateKey), signer.roots());
    return base::waitFor(reader.readString(path));
  }

  // The order of these members matters. The store is created from the support folder's path, so
  // the folder must come first. Destruction runs the other way: the server goes first and the loop
  // last, after everything that may still use it.
  base::EventLoop loop;
  base::TempDir support{"tovik-updater-support"};
  base::TempDir seedDir{"tovik-updater-seed"};
  RevisionSigner signer;
  std::shared_ptr<RevisionStore> store = std::make_shared<RevisionStore>("studio", support.path());
  std::unique_ptr<base::testing_http::ScriptedHttpServer> server;
};

TEST_F(RevisionUpdaterTest, GoodRevisionIsVerifiedDownloadedAndCommitted) {
  const BuiltRevision built =
      signer.build("studio", "r1", 1, {{"tovik/main.tovik", "Text \"r1\"\n"}, {"theme.json", "{}"}});
  EXPECT_EQ(runCheck(revisionRoutes(built, built.manifestText())), UpdateOutcome::installed);
  EXPECT_EQ(store->load().current->revisionId, "r1");
  // The stored manifest must equal the served text exactly; a manifest that was parsed and written
  // out anew could differ.
  EXPECT_EQ(base::readTextFile(store->revisionDir("r1") + "/.manifest.json"), built.manifestText());
  EXPECT_EQ(readStored("tovik/main.tovik"), "Text \"r1\"\n");
  EXPECT_EQ(blobRequests().size(), 2u);

  const auto requests = server->received();
  ASSERT_FALSE(requests.empty());
  // The first request of a check asks for the manifest, and its query carries the runtime number
  // and the encoded build data.
  const std::string& url = requests.front().url;
  EXPECT_NE(url.find("runtime=82"), std::string::npos);
  // Skips the six characters of "build=" and then cuts at the next parameter. If none follows,
  // find gives npos and substr keeps the rest.
  std::string build = url.substr(url.find("build=") + 6);
  build = build.substr(0, build.find('&'));
  // Undoes percent encoding in place: three characters shrink to one, so "%3D" becomes "=". It
  // ends because base64 text contains no percent sign of its own.
  for (std::size_t at; (at = build.find('%')) != std::string::npos;) {
    build.replace(at, 3, 1, static_cast<char>(std::stoi(build.substr(at + 1, 2), nullptr, 16)));
  }
  // Maps the URL form of base64 back to the standard alphabet, the only one that EVP_DecodeBlock
  // reads by default.
  for (char& c : build) c = c == '-' ? '+' : c == '_' ? '/' : c;
  std::string decoded(build.size(), '\0');
  // Four characters yield three bytes, so a buffer as long as the input is more than enough. The
  // returned length also counts the zero bytes that stand for padding: "e30=" gives 3, for "{}"
  // and one zero. Bad input gives -1, which the next check catches before the resize.
  const int decodedLength =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(build.data()), static_cast<int>(build.size()));
  ASSERT_GT(decodedLength, 0) << url;
  // Cuts the unused end of the buffer first. The zeros left after that are padding, and JSON text
  // never ends in one, so dropping them loses nothing.
  decoded.resize(static_cast<std::size_t>(decodedLength));
  while (!decoded.empty() && decoded.back() == '\0') decoded.pop_back();
  const base::Json query = base::parseJson(decoded);
  EXPECT_EQ(query.size(), 2u);
  EXPECT_EQ(query["certificate"]["buildId"], "build-1");
  EXPECT_TRUE(query["chain"].is_array());

  // The same manifest again, from a new server and with a new updater: the answer must come from
  // the stored revision, with no blob asked for.
  EXPECT_EQ(runCheck(revisionRoutes(built, built.manifestText())), UpdateOutcome::upToDate);
  EXPECT_TRUE(blobRequests().empty());
}

TEST_F(RevisionUpdaterTest, TwoProcessesCheckingOneRevisionCommitItOnceAndLeaveAReadableState) {
  // Both processes trust the same keys.
  base::TempDir keys{"tovik-updater-keys"};
  // Must come before build, so that the revision is signed with the keys the child will load from
  // this folder.
  content_signer::useKeyFolder(signer, keys.path());
  const BuiltRevision built =
      signer.build("studio", "r1", 1, {{"tovik/main.tovik", "Text \"r1\"\n"}, {"theme.json", "{}"}});
  base::Json routes = revisionRoutes(built, built.manifestText());
  // Slow blobs keep the first run staging while the other one looks.
  for (auto& [path, answers] : routes.items()) {
    if (path.rfind("/v1/blob/", 0) == 0) answers[0]["delayMs"] = 300;
  }
  server = std::make_unique<base::testing_http::ScriptedHttpServer>(base::Json::object({{"routes", routes}}));
  base::ProcessOptions child;
  // Starts this same test program again, with a filter that picks only the child test.
  child.program = "/proc/self/exe";
  child.arguments = {"--gtest_filter=RevisionUpdaterChild.*"};
  child.environment = {{"TOVIK_TEST_CHECK_SUPPORT", support.path()},
                       {"TOVIK_TEST_CHECK_KEYS", keys.path()},
                       {"TOVIK_TEST_CHECK_URL", server->url("")}};
  // The child is started first, but neither side waits for the other before both checks are under
  // way. Both talk to the one server and share the one store folder.
  base::Future<base::ProcessResult> other = base::runProcess(child, std::chrono::seconds(60));
  base::Future<UpdateOutcome> one = updaterFor(*server)->check();
  const UpdateOutcome mine = base::waitFor(one);
  const base::ProcessResult result = base::waitFor(other);
  ASSERT_EQ(result.exitCode, 0) << result.standardOutput;
  // Which process wins is not fixed, so the two outcomes are compared without regard to order: one
  // installs and the other finds the work done.
  const std::multiset<std::string> outcomes{nameOf(mine), base::readFile(support.file("child-outcome"))};
  EXPECT_EQ(outcomes, (std::multiset<std::string>{"installed", "upToDate"}));
  EXPECT_EQ(revisionFolders(), std::vector<std::string>{"r1"});
  EXPECT_EQ(store->load().current->revisionId, "r1");
  EXPECT_EQ(readStored("tovik/main.tovik"), "Text \"r1\"\n");
  // Two is the number of files in the revision, counted over both processes because they use the
  // same server.
  EXPECT_EQ(blobRequests().size(), 2u) << "the second run downloads nothing";
}

TEST_F(RevisionUpdaterTest, TamperedBlobOrSignatureIsRefusedAndNothingIsStaged) {
  BuiltRevision built = signer.build("studio", "r1", 1, {{"tovik/main.tovik", "Text \"r1\"\n"}});
  base::Json routes = revisionRoutes(built, built.manifestText());
  std::vector<std::uint8_t> tampered = built.blobs.at("tovik/main.tovik");
  // Flips one bit of the last byte and serves the result under the unchanged hash. The manifest
  // itself is still valid, so the outcome is unavailable and not refused.
  tampered.back() ^= 1;
  routes["/v1/blob/" + built.blobHash("tovik/main.tovik")] = blobAnswer(tampered);
  EXPECT_EQ(runCheck(routes), UpdateOutcome::unavailable);
  EXPECT_TRUE(revisionFolders().empty());
  EXPECT_FALSE(store->load().current);

  BuiltRevision forged = built;
  forged.manifest.payload.revision = 9;  // changed after signing
  // The payload no longer matches its signature, and that is found before any blob is requested.
  EXPECT_EQ(runCheck(revisionRoutes(forged, forged.manifestText())), UpdateOutcome::refused);
  EXPECT_TRUE(blobRequests().empty());
  EXPECT_TRUE(revisionFolders().empty());

  // This manifest is signed correctly, but with another signer's keys. The updater trusts only the
  // roots of the fixture's signer, so it is refused.
  RevisionSigner stranger;
  const BuiltRevision foreign = stranger.build("studio", "r1", 1, {{"tovik/main.tovik", "x"}});
  EXPECT_EQ(runCheck(revisionRoutes(foreign, foreign.manifestText())), UpdateOutcome::refused);

  // Half a manifest cannot be parsed. That counts as an answer that failed to arrive, hence
  // unavailable, while a complete manifest that fails verification is refused.
  const std::string text = built.manifestText();
  EXPECT_EQ(runCheck(revisionRoutes(built, text.substr(0, text.size() / 2))), UpdateOutcome::unavailable);
  EXPECT_TRUE(revisionFolders().empty());
}

TEST_F(RevisionUpdaterTest, ManifestsForOtherProjectsNewerRuntimesOrLeavingPathsAreNotInstalled) {
  BuiltRevision other = signer.build("elsewhere", "r1", 1, {{"a.tovik", "a"}});
  EXPECT_EQ(runCheck(revisionRoutes(other, other.manifestText())), UpdateOutcome::refused);

  BuiltRevision newer = signer.build("studio", "r1", 1, {{"a.tovik", "a"}});
  // One above the runtime 82 that the updater reports. Without the new signature on the next line
  // the check would stop at the changed payload and never reach the runtime rule.
  newer.manifest.payload.minRuntime = 83;
  signer.resign(newer);
  EXPECT_EQ(runCheck(revisionRoutes(newer, newer.manifestText())), UpdateOutcome::needsAppUpdate);

  const BuiltRevision leaving = signer.build("studio", "r1", 1, {{"../escape.tovik", "a"}});
  EXPECT_EQ(runCheck(revisionRoutes(leaving, leaving.manifestText())), UpdateOutcome::unavailable);
  EXPECT_FALSE(base::pathExists(store->projectFolder() + "/escape.tovik"));
  EXPECT_TRUE(revisionFolders().empty());
}

TEST_F(RevisionUpdaterTest, ALeafExpiredNowOrAnIdThatIsNoPlainNameIsRefusedAndNothingIsStaged) {
  // Valid at its own issue time two years ago, expired today.
  const auto longAgo = RevisionSigner::now() - std::chrono::hours(24 * 730);
  const BuiltRevision backdated = signer.build("studio", "r1", 1, {{"tovik/main.tovik", "old"}}, longAgo);
  // Properly signed with the trusted keys, so the id alone is the reason for refusal. As a folder
  // name, ".." would point at the parent of the revisions folder.
  const BuiltRevision dots = signer.build("studio", "..", 1, {{"tovik/main.tovik", "x"}});
  for (const BuiltRevision* built : {&backdated, &dots}) {
    EXPECT_EQ(runCheck(revisionRoutes(*built, built->manifestText())), UpdateOutcome::refused);
    EXPECT_TRUE(blobRequests().empty());
    EXPECT_TRUE(revisionFolders().empty());
    EXPECT_FALSE(store->load().current);
  }
}

TEST_F(RevisionUpdaterTest, AManifestThatNeverComesEndsUnavailableAtItsTimeLimit) {
  const BuiltRevision built = signer.build("studio", "r1", 1, {{"tovik/main.tovik", "main"}});
  base::Json routes = revisionRoutes(built, built.manifestText());
  // The answer is held back for 5000 ms while the first limit below is 200 ms, so the check must
  // end by its own limit. The second limit of 30 seconds is far from being reached.
  routes["/v1/current"][0]["delayMs"] = 5000;
  server = std::make_unique<base::testing_http::ScriptedHttpServer>(base::Json::object({{"routes", routes}}));
  auto updater = updaterFor(*server, {std::chrono::milliseconds(200), std::chrono::seconds(30)});
  EXPECT_EQ(base::waitFor(updater->check()), UpdateOutcome::unavailable);
  EXPECT_FALSE(store->load().current);
}

TEST_F(RevisionUpdaterTest, MissingImageIsSkippedThenFilledAndUnchangedBlobsAreReused) {
  const BuiltRevision first =
      signer.build("studio", "r1", 1, {{"tovik/main.tovik", "main"}, {"img/logo.png", "png"}});
  base::Json routes = revisionRoutes(first, first.manifestText());
  // The first request for the image gets 404 and the next one gets the bytes. The index 0 takes
  // the single answer out of the array that blobAnswer returns, so both lie in one list.
  routes["/v1/blob/" + first.blobHash("img/logo.png")] =
      base::Json::array({status404(), blobAnswer(first.blobs.at("img/logo.png"))[0]});
  std::shared_ptr<RevisionUpdater> updater;
  // A missing image does not stop the installation. The updater is kept because the list of
  // skipped files belongs to it, and fillSkipped has to run on the same object.
  EXPECT_EQ(runCheck(routes, &updater), UpdateOutcome::installed);
  EXPECT_EQ(updater->lastSkipped(), std::vector<std::string>{"img/logo.png"});
  EXPECT_FALSE(base::pathExists(store->revisionDir("r1") + "/img/logo.png"));
  // Returns how many files it fetched; here the second answer of the image route fills the only
  // gap.
  EXPECT_EQ(base::waitFor(updater->fillSkipped()), 1);
  EXPECT_TRUE(updater->lastSkipped().empty());
  EXPECT_EQ(readStored("img/logo.png"), "png");

  // The same main blob again, plus one new file: only the new one is downloaded.
  BuiltRevision second = first;
  // The copy keeps the file entries and blobs of r1, so the main file has the same hash in both
  // revisions and can be taken from the store.
  second.manifest.payload.revisionId = "r2";
  second.manifest.payload.revision = 2;
  const BuiltRevision extra = signer.build("studio", "r2", 2, {{"tovik/new.tovik", "new"}});
  // The new file's entry and its blob are both taken from a separately built revision, since the
  // hash in the entry must fit exactly those bytes.
  second.manifest.payload.files.push_back(extra.manifest.payload.files[0]);
  second.blobs["tovik/new.tovik"] = extra.blobs.at("tovik/new.tovik");
  // The id, number and file list changed after signing, so the old signature no longer holds.
  signer.resign(second);
  EXPECT_EQ(runCheck(revisionRoutes(second, second.manifestText())), UpdateOutcome::installed);
  EXPECT_EQ(blobRequests(), std::vector<std::string>{"/v1/blob/" + second.blobHash("tovik/new.tovik")});
  EXPECT_EQ(readStored("tovik/main.tovik"), "main");
  EXPECT_EQ(store->load().previous->revisionId, "r1");
}

TEST_F(RevisionUpdaterTest, SeventeenMissingFilesAllArriveAndSeedCopiesAreNotDownloaded) {
  std::vector<RevisionFile> files;
  for (int i = 0; i < 17; ++i)
    files.push_back({"tovik/v" + std::to_string(i) + ".tovik", "view " + std::to_string(i)});
  const BuiltRevision built = signer.build("studio", "r1", 1, files);
  base::makeDirectories(seedDir.file("tovik"));
  // The seed holds the blob bytes as built, not the plain text, because a seed copy can stand in
  // for a download only if its hash matches the manifest.
  base::writeFileAtomically(
      seedDir.file("tovik/v0.tovik"),
      std::string(built.blobs.at("tovik/v0.tovik").begin(), built.blobs.at("tovik/v0.tovik").end()));
  EXPECT_EQ(runCheck(revisionRoutes(built, built.manifestText())), UpdateOutcome::installed);
  // Seventeen files less the one found in the seed.
  EXPECT_EQ(blobRequests().size(), 16u);
  EXPECT_EQ(readStored("tovik/v16.tovik"), "view 16");
  EXPECT_EQ(readStored("tovik/v0.tovik"), "view 0");
}

TEST_F(RevisionUpdaterTest, ATimeLimitThatPassesGivesStillRunningAndTheRunGoesOn) {
  const BuiltRevision built = signer.build("studio", "r1", 1, {{"tovik/main.tovik", "main"}});
  base::Json routes = revisionRoutes(built, built.manifestText());
  routes["/v1/current"][0]["delayMs"] = 300;
  server = std::make_unique<base::testing_http::ScriptedHttpServer>(base::Json::object({{"routes", routes}}));
  auto updater = updaterFor(*server);
  // The limit of 50 ms ends only the wait, not the run: the manifest arrives after 300 ms. The
  // local updater stays in scope so that the run can finish.
  EXPECT_EQ(base::waitFor(updater->check(std::chrono::milliseconds(50))), UpdateOutcome::stillRunning);
  // Keeps a run that never commits from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!store->load().current && std::chrono::steady_clock::now() < deadline) {
    // The update moves on only while the loop runs, and the store gives no signal here. So the
    // loop is stopped every 20 ms to look at the store again.
    const base::TimerId timer = loop.startTimer(std::chrono::milliseconds(20), [this] { loop.stop(); });
    loop.run();
    loop.cancelTimer(timer);
  }
  EXPECT_EQ(store->load().current->revisionId, "r1");
}

}  // namespace content_updater_test
}  // namespace tovik::app
