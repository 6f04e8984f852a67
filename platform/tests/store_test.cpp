/*
 * Tests the artifact store from manifest parsing up to downloaded files on disk. The record tests
 * feed text straight to the parsers, while the StoreTest cases run a real store and curl client
 * against a scripted HTTPS server and a temporary cache directory. There, serve() must come before
 * store(), which takes its address and client from it; after that a test resolves artifacts and
 * compares files, progress events and request counts. The last two tests build the store by hand
 * with a manifest callback, to control index failures and the clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/crypto/sha256.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/store/cache_index.h"
#include "platform/store/http_artifact_fetcher.h"
#include "platform/store/store_errors.h"
#include "platform/store/store_manifest.h"
#include "platform/store/store_paths.h"
#include "platform/store/tovik_store.h"

namespace tovik::platform {
namespace store_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

// Gives the hex form in which manifests carry sha256. The cast is needed because the hash takes
// bytes and not chars.
std::string digestOf(const std::string& text) {
  return base::crypto::hexOf(
      base::crypto::sha256Of({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

// "{{origin}}" in the text is the server's own address.
Json textAnswer(const std::string& text) { return Json{{"body", text}}; }
Json manifestAnswer(const Json& manifest) { return textAnswer(base::writeCompactJson(manifest)); }

// Turns a failure into its message so that tests can compare the exact text. An action that does
// not throw gives "no failure", which then shows up as a plain mismatch.
std::string storeFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

// Parsing is strict about some things and lenient about others. A root, schema or sha256 of the
// wrong type rejects the manifest as a whole, but entries that cannot be identified are skipped
// one by one.
TEST(StoreRecords, ManifestsAreReadAsTheirFormatSays) {
  EXPECT_EQ(storeFailure([] { StoreManifest::parse("[]"); }), "manifest: root is not an object");
  EXPECT_EQ(storeFailure([] { StoreManifest::parse(R"({"schema":"2"})"); }),
            "manifest: missing/invalid \"schema\"");
  EXPECT_EQ(storeFailure([] { StoreManifest::parse(R"({"schema":3})"); }),
            "manifest: schema 3 > supported 2");
  EXPECT_THROW(StoreManifest::parse(R"({"schema":1,"artifacts":[{"category":"a","id":"b","sha256":1}]})"),
               ManifestFormatError);

  // Of the three artifact entries only the first survives: one lacks a category and one is not an
  // object. Of the four includes, the one with an empty ref is dropped.
  const StoreManifest manifest = StoreManifest::parse(R"({"schema":2,"artifacts":[
      {"category":"font","id":"inter","version":4,"sources":[{"url":""},{"url":"https://x/a/inter.ttf?v=1#f","role":"mirror"}],
       "executable":"yes","dependsOn":["font/x@1",7],"weight":400},
      {"id":"no-category"}, 5],
    "includes":["more.json",{"ref":"f.json","categories":["font"]},{"ref":""},{"ref":"g.json","categories":"font"}]})");
  ASSERT_EQ(manifest.artifacts.size(), 1u);
  const StoreArtifact& inter = manifest.artifacts[0];
  // The numeric version 4 is read as the text "4" and the missing variant as "default", which
  // together give the four-part key.
  EXPECT_EQ(inter.key(), "font/inter/4/default");
  // The source with an empty url is left out, so the mirror becomes the first and only one.
  EXPECT_EQ(inter.sources.size(), 1u);
  EXPECT_EQ(inter.sources[0].type, "ours");
  // The name is the last path segment of the url, without the query "?v=1" and the fragment "#f".
  EXPECT_EQ(inter.fileName(), "inter.ttf");
  // Only a real boolean switches this on; the text "yes" does not.
  EXPECT_FALSE(inter.executable);
  EXPECT_EQ(inter.dependsOn, (std::vector<std::string>{"font/x@1", "7"}));
  // Writing back fills in the defaults, omits the false executable flag and keeps "weight", a
  // field that has no member checked here, so extra data survives a round trip.
  EXPECT_EQ(
      base::writeCompactJson(inter.toJson()),
      R"({"category":"font","id":"inter","version":"4","variant":"default","sources":[{"type":"ours","role":"mirror","url":"https://x/a/inter.ttf?v=1#f"}],"dependsOn":["font/x@1","7"],"weight":400})");
  ASSERT_EQ(manifest.includes.size(), 3u);
  // An include without a category list is followed for every category, and so is the last one,
  // whose "categories" is a string and not a list. Only a proper list restricts.
  EXPECT_TRUE(manifest.includes[0].follows("iconfont"));
  EXPECT_FALSE(manifest.includes[1].follows("iconfont"));
  EXPECT_TRUE(manifest.includes[2].follows("iconfont"));
  // With no source to take a name from, the file is named after the id.
  EXPECT_EQ(
      StoreArtifact::fromJson(Json{{"category", "a"}, {"id", "b"}, {"sources", Json::array()}})->fileName(),
      "b");
}

// When no variant is asked for, a single entry is taken whatever its variant, as with "a". Among
// several, only "default" is chosen: "c" has one, "b" has just latin and cyrillic and so finds
// nothing. A variant that is asked for must match exactly.
TEST(StoreRecords, FindPicksTheAskedVariantOrTheOnlyOne) {
  const StoreManifest manifest = StoreManifest::parse(R"({"schema":1,"artifacts":[
      {"category":"font","id":"a","version":"1","variant":"latin"},
      {"category":"font","id":"b","version":"1","variant":"latin"},
      {"category":"font","id":"b","version":"1","variant":"cyrillic"},
      {"category":"font","id":"c","version":"1","variant":"latin"},
      {"category":"font","id":"c","version":"1"}]})");
  struct Case {
    const char* id;
    std::optional<std::string> variant;
    std::optional<std::string> found;
  };
  for (const Case& c : std::vector<Case>{{"a", std::nullopt, "latin"},
                                         {"a", "cyrillic", std::nullopt},
                                         {"b", std::nullopt, std::nullopt},
                                         {"b", "cyrillic", "cyrillic"},
                                         {"c", std::nullopt, "default"}}) {
    const auto artifact = manifest.find("font", c.id, "1", c.variant);
    EXPECT_EQ(artifact ? std::optional<std::string>(artifact->variant) : std::nullopt, c.found) << c.id;
  }
}

// The scope names the cache directory for a store's manifests. The readable part alone could be
// the same for two addresses, so eight hex digits of the address digest are appended.
TEST(StoreRecords, TheScopeKeepsTheReadableTailAndADigestOfTheAddress) {
  const std::string url = "https://store.tovik.example/manifests/stable";
  // The trailing slash is removed before hashing, so both spellings of the address share one
  // scope.
  EXPECT_EQ(manifestScopeForUrl(url + "/"),
            "store.tovik.example_manifests_stable-" + digestOf(url).substr(0, 8));
  const std::string longUrl = "http://h/" + std::string(70, 'a') + "//?x=1";
  const std::string scope = manifestScopeForUrl(longUrl);
  // The readable part is cut to its last 60 characters, here 56 times "a" plus "_x_1". The run
  // "//?" turns into a single underscore and "=" into another, while the digest covers the uncut
  // address.
  EXPECT_EQ(scope, std::string(56, 'a') + "_x_1-" + digestOf(longUrl).substr(0, 8));
  // This changes HOME for the whole test process and is not restored, so later tests in the same
  // run see it too.
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(defaultStoreCacheRoot(), "/home/someone/.tovik/store");
}

// A store over an https node server that serves the manifests and files of a test.
class StoreTest : public ::testing::Test {
 protected:
  // Declared first so that it is destroyed last, after the client and server.
  base::EventLoop loop;
  base::TempDir root{"tovik-store"};
  std::unique_ptr<ScriptedHttpServer> server;
  std::shared_ptr<base::CurlHttpClient> client;

  // The client is built anew with each server because it has to accept that server's own
  // certificate authority file.
  void serve(Json routes) {
    server = std::make_unique<ScriptedHttpServer>(Json{{"routes", std::move(routes)}}, Transport::https);
    client =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = server->caFile()});
  }
  // Each call makes a store with empty memory over the same directory, so calling it twice in one
  // test imitates a restart that finds only what is on disk. A test can shorten the stall limit to
  // avoid a long wait.
  std::unique_ptr<TovikStore> store(std::chrono::seconds stall = HttpArtifactFetcher::kStallTimeout) {
    return TovikStore::forUrl(server->url("/stable/"), root.path(),
                              std::make_shared<HttpArtifactFetcher>(client, stall));
  }
  // The url must match exactly, including the "/stable" prefix for manifests.
  int requestsFor(const std::string& path) const {
    const auto received = server->received();
    return static_cast<int>(
        std::count_if(received.begin(), received.end(), [&](const auto& r) { return r.url == path; }));
  }
  // Builds a version 1 entry whose digest matches the given content. The first path is the primary
  // source and the rest are mirrors, tried in that order; tests then erase or change fields to get
  // the odd cases.
  Json artifact(const std::string& category, const std::string& id, const std::string& content,
                std::vector<std::string> paths) {
    Json sources = Json::array();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      sources.push_back({{"url", "{{origin}}" + paths[i]}, {"role", i == 0 ? "primary" : "mirror"}});
    }
    return {{"category", category},
            {"id", id},
            {"version", "1"},
            {"sha256", digestOf(content)},
            {"sources", sources}};
  }
};

TEST_F(StoreTest, WalksIncludesOnceEachWithFiltersAndRootedOrRelativeRefs) {
  // The manifests form loops on purpose: fonts/index.json points back to the top index and
  // icons.json includes itself. A walk that did not remember what it had visited would never end.
  const Json index = {
      {"schema", 1},
      {"artifacts", {{{"category", "font"}, {"id", "top"}}}},
      {"includes", {Json{{"ref", "fonts/index.json"}, {"categories", {"font"}}}, "icons.json"}}};
  // The two refs resolve differently: "more/index.json" is relative to the including file and
  // leads to /stable/fonts/more/index.json, while the leading slash in "/index.json" means the
  // root of the store, /stable/index.json, and not of the server.
  const Json fonts = {
      {"schema", 1},
      {"artifacts",
       {{{"category", "font"}, {"id", "nested"}}, {{"category", "font"}, {"id", "top"}, {"license", "OFL"}}}},
      {"includes", {"more/index.json", "/index.json"}}};
  const Json more = {
      {"schema", 2},
      {"artifacts", {{{"category", "font"}, {"id", "deep"}}, {{"category", "iconfont"}, {"id", "hidden"}}}}};
  const Json icons = {{"schema", 1},
                      {"artifacts", {{{"category", "iconfont"}, {"id", "material"}}}},
                      {"includes", {"icons.json"}}};
  serve({{"/stable/index.json", {manifestAnswer(index)}},
         {"/stable/fonts/index.json", {manifestAnswer(fonts)}},
         {"/stable/fonts/more/index.json", {manifestAnswer(more)}},
         {"/stable/icons.json", {manifestAnswer(icons)}}});
  // The local variable hides the fixture method of the same name, hence the explicit this.
  auto store = this->store();
  const std::vector<StoreArtifact> found = base::waitFor(store->listCategory("font"));
  std::vector<std::string> ids;
  for (const StoreArtifact& artifact : found) ids.push_back(artifact.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"top", "nested", "deep"}));
  EXPECT_EQ(found[0].license, "OFL");  // the later entry replaces the earlier in its place
  const std::vector<StoreArtifact> icons2 = base::waitFor(store->listCategory("iconfont"));
  // "hidden" is an iconfont as well, but it is reached only through the include limited to fonts,
  // so it does not count here.
  ASSERT_EQ(icons2.size(), 1u);
  EXPECT_EQ(icons2[0].id, "material");
  // Every manifest was fetched once: the second walk came from memory.
  EXPECT_EQ(requestsFor("/stable/index.json"), 1);
  EXPECT_EQ(requestsFor("/stable/icons.json"), 1);
  // The manifest's path is flattened into one file name, with "__" in place of each slash, below
  // the directory of the scope.
  EXPECT_TRUE(base::isFile(root.file("manifests/" + store->scope() + "/fonts__more__index.json")));
}

TEST_F(StoreTest, AManifestThatTurnsUnreadableIsServedFromItsDiskCopy) {
  const Json good = {{"schema", 1}, {"artifacts", {{{"category", "font"}, {"id", "a"}}}}};
  // The first store gets the good manifest and writes it to disk; the second gets one with an
  // unsupported schema.
  serve({{"/stable/index.json", {manifestAnswer(good), manifestAnswer({{"schema", 3}})}}});
  EXPECT_EQ(base::waitFor(store()->listCategory("font")).size(), 1u);
  // A new store has nothing in memory; its fetch is refused for schema 3.
  EXPECT_EQ(base::waitFor(store()->listCategory("font")).size(), 1u);
  // Two requests show that the new store asked the server first and used the disk copy only after
  // the answer was refused.
  EXPECT_EQ(requestsFor("/stable/index.json"), 2);
}

TEST_F(StoreTest, AWrongDigestFallsThroughToTheNextSourceAndLeavesNoPartFile) {
  const std::string content = "the real font";
  // The digest is that of the real content, so the primary source's "tampered" cannot pass.
  const Json entry =
      artifact("font", "inter", content, {"/files/primary/inter.ttf", "/files/mirror/inter.ttf"});
  serve({{"/stable/index.json", {manifestAnswer({{"schema", 1}, {"artifacts", {entry}}})}},
         {"/files/primary/inter.ttf", {textAnswer("tampered")}},
         {"/files/mirror/inter.ttf", {textAnswer(content)}}});
  auto store = this->store();
  std::vector<ArtifactState> states;
  std::vector<std::size_t> active;
  auto progress =
      store->progress().listen([&](const ArtifactProgress& event) { states.push_back(event.state); });
  auto downloads = store->activeDownloads().listen(
      [&](const std::vector<ArtifactProgress>& list) { active.push_back(list.size()); });
  const std::string path = base::waitFor(store->resolve("font", "inter", "1"));
  EXPECT_EQ(path, root.file("font/inter/1/default/inter.ttf"));
  EXPECT_EQ(base::readFile(path), content);
  // The one entry is the finished file; anything left over from the rejected download would make
  // it two.
  EXPECT_EQ(base::listDirectory(root.file("font/inter/1/default")).size(), 1u);
  EXPECT_EQ(states.front(), ArtifactState::queued);
  // One verification for each source tried: the first fails, the second holds. The failure of a
  // single source is not the final state, which is done.
  EXPECT_EQ(std::count(states.begin(), states.end(), ArtifactState::verifying), 2);
  EXPECT_EQ(states.back(), ArtifactState::done);
  // The list of active downloads is published again when the last one ends, so listeners see it
  // become empty.
  EXPECT_EQ(active.back(), 0u);
  EXPECT_TRUE(base::waitFor(store->isCached("font", "inter", "1")));
  // Answered from the cache from now on.
  EXPECT_EQ(base::waitFor(store->resolve("font", "inter", "1")), path);
  EXPECT_EQ(requestsFor("/files/mirror/inter.ttf"), 1);
}

TEST_F(StoreTest, TwoResolvesOfOneKeyShareOneDownload) {
  const std::string content(100000, 'z');
  Json slow = textAnswer(content);
  // The delay keeps the first download unfinished while the second resolve is made; otherwise the
  // second could be answered from the cache and prove nothing.
  slow["delayMs"] = 300;
  serve({{"/stable/index.json",
          {manifestAnswer({{"schema", 1}, {"artifacts", {artifact("font", "a", content, {"/a.ttf"})}}})}},
         {"/a.ttf", {slow}}});
  auto store = this->store();
  auto first = store->resolve("font", "a", "1");
  auto second = store->resolve("font", "a", "1");
  EXPECT_EQ(base::waitFor(first), base::waitFor(second));
  EXPECT_EQ(requestsFor("/a.ttf"), 1);
}

// Category, id, version and variant become directories under the cache root, so
// "font/../1/default" would climb out of its place. Such names are refused even though the
// manifest lists them.
TEST_F(StoreTest, UnsafeNamesAndUnverifiableExecutablesAreRefusedBeforeAnyRequest) {
  Json dotted = artifact("font", "..", "x", {"/x"});
  Json slashed = artifact("font", "a", "x", {"/x/"});
  slashed["variant"] = "v/w";
  Json runnable = artifact("app", "tool", "x", {"/tool"});
  // Without a digest a plain file is still accepted, but an executable one is not.
  runnable.erase("sha256");
  runnable["executable"] = true;
  serve({{"/stable/index.json",
          {manifestAnswer({{"schema", 1}, {"artifacts", {dotted, slashed, runnable}}})}}});
  auto store = this->store();
  EXPECT_EQ(storeFailure([&] { base::waitFor(store->resolve("font", "..", "1")); }),
            "tovik_store: refusing font/../1/default — \"..\" is not a name we may write under");
  EXPECT_EQ(storeFailure([&] { base::waitFor(store->resolve("font", "a", "1", "v/w")); }),
            "tovik_store: refusing font/a/1/v/w — \"v/w\" is not a name we may write under");
  EXPECT_EQ(storeFailure([&] { base::waitFor(store->resolve("app", "tool", "1")); }),
            "tovik_store: app/tool/1/default is executable and its manifest entry carries no sha256 — "
            "nothing would "
            "verify what gets run");
  // The message names the key as asked for, variant included, to tell a missing entry from a
  // refused one.
  EXPECT_EQ(storeFailure([&] { base::waitFor(store->resolve("font", "none", "2", "x")); }),
            "tovik_store: artifact not found: font/none/2/x");
  EXPECT_EQ(server->received().size(), 1u);  // the manifest alone
}

// A file can already lie at the destination without the index knowing it. With a digest in the
// manifest it is checked, and the wrong script is replaced by a download; without one there is
// nothing to compare, so the file is kept as it is.
TEST_F(StoreTest, AFileAtTheDestinationIsRecordedOnlyWhenItsDigestHolds) {
  const std::string content = "#!/bin/sh\necho right\n";
  Json tool = artifact("app", "tool", content, {"/tool.sh"});
  tool["executable"] = true;
  Json plain = artifact("font", "p", "plain", {"/p.ttf"});
  plain.erase("sha256");
  serve({{"/stable/index.json", {manifestAnswer({{"schema", 1}, {"artifacts", {tool, plain}}})}},
         {"/tool.sh", {textAnswer(content)}},
         {"/p.ttf", {textAnswer("plain")}}});
  base::makeDirectories(root.file("app/tool/1/default"));
  base::writeFileAtomically(root.file("app/tool/1/default/tool.sh"), "#!/bin/sh\necho planted\n");
  base::makeDirectories(root.file("font/p/1/default"));
  base::writeFileAtomically(root.file("font/p/1/default/p.ttf"), "already here");
  auto store = this->store();
  const std::string path = base::waitFor(store->resolve("app", "tool", "1"));
  EXPECT_EQ(base::readFile(path), content);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The executable flag of the manifest has to end up as the owner's execute permission on the
  // file.
  EXPECT_TRUE(status.st_mode & S_IXUSR);
  EXPECT_EQ(base::readFile(base::waitFor(store->resolve("font", "p", "1"))), "already here");
  // No request for the font: its existing file was adopted, which is also why its content differs
  // from what the server offers.
  EXPECT_EQ(requestsFor("/p.ttf"), 0);
}

TEST_F(StoreTest, AHangingSourceTimesOutAndTheNextServes) {
  serve({{"/stable/index.json",
          {manifestAnswer({{"schema", 1},
                           {"artifacts", {artifact("font", "a", "body", {"/hang/a.ttf", "/ok/a.ttf"})}}})}},
         {"/hang/a.ttf", {Json{{"hang", true}}}},
         {"/ok/a.ttf", {textAnswer("body")}}});
  // The one-second stall limit ends the hanging primary, after which the mirror supplies the file.
  EXPECT_EQ(base::readFile(base::waitFor(store(std::chrono::seconds(1))->resolve("font", "a", "1"))), "body");
}

TEST_F(StoreTest, DependenciesOfBothFormsResolveAndACycleIsNamed) {
  Json app = artifact("app", "studio", "s", {"/s"});
  // "font/inter@4" leaves the variant open and gets the default one, though a latin variant exists
  // too; the slash form names its variant. "odd" fits neither form and does not stop the resolve.
  app["dependsOn"] = {"font/inter@4", "font/inter/4/latin", "odd"};
  Json inter = artifact("font", "inter", "i", {"/i"});
  inter["version"] = "4";
  Json latin = artifact("font", "inter", "l", {"/l"});
  latin["version"] = "4";
  latin["variant"] = "latin";
  Json loopA = artifact("x", "a", "a", {"/la"});
  // The two entries depend on each other, one in each notation, so the cycle is found only if both
  // forms lead to the same key. It is reported at x/a/1/default, where the walk comes back to its
  // start.
  loopA["dependsOn"] = {"x/b@1"};
  Json loopB = artifact("x", "b", "b", {"/lb"});
  loopB["dependsOn"] = {"x/a/1"};
  // It has no sources, so no attempt is ever made and the failure message ends in "null" for want
  // of a last error. Its missing version is found under "1".
  Json empty = {{"category", "x"}, {"id", "nothing"}};
  serve({{"/stable/index.json",
          {manifestAnswer({{"schema", 1}, {"artifacts", {app, inter, latin, loopA, loopB, empty}}})}},
         {"/s", {textAnswer("s")}},
         {"/i", {textAnswer("i")}},
         {"/l", {textAnswer("l")}},
         {"/la", {textAnswer("a")}},
         {"/lb", {textAnswer("b")}}});
  auto store = this->store();
  (void)base::waitFor(store->resolve("app", "studio", "1"));
  EXPECT_TRUE(base::waitFor(store->isCached("font", "inter", "4")));
  EXPECT_TRUE(base::waitFor(store->isCached("font", "inter", "4", "latin")));
  EXPECT_EQ(storeFailure([&] { base::waitFor(store->resolve("x", "a", "1")); }),
            "tovik_store: dependency cycle at x/a/1/default");

  // Listening starts only now, so the events of the earlier resolves are not in the list.
  std::vector<ArtifactState> states;
  auto progress =
      store->progress().listen([&](const ArtifactProgress& event) { states.push_back(event.state); });
  EXPECT_EQ(storeFailure([&] { base::waitFor(store->resolve("x", "nothing", "1")); }),
            "tovik_store: failed to download x/nothing/1/default: null");
  EXPECT_EQ(states, (std::vector<ArtifactState>{ArtifactState::queued, ArtifactState::failed}));

  // Evicting without a variant removes the default one only; the latin files next to it stay.
  base::waitFor(store->evict("font", "inter", "4"));
  EXPECT_FALSE(base::pathExists(root.file("font/inter/4/default")));
  EXPECT_TRUE(base::pathExists(root.file("font/inter/4/latin")));
}

TEST(StoreIndex, AnIndexThatCannotBeWrittenFailsOneInitAndTheStoreGoesOnWithoutIt) {
  base::EventLoop loop;
  base::TempDir root{"tovik-store-index"};
  base::makeDirectories(root.file("font/kept/1/default"));
  base::writeFileAtomically(root.file("font/kept/1/default/kept.ttf"), "kept");
  // The index lists two files but only kept.ttf exists, so loading it must drop the other entry
  // and wants to save that change.
  base::writeFileAtomically(root.file("index.json"), R"({"schema": 1, "artifacts": {
      "font/gone/1/default": {"file": "font/gone/1/default/gone.ttf"},
      "font/kept/1/default": {"file": "font/kept/1/default/kept.ttf"}}})");
  // The missing file is dropped from the index, whose file cannot be locked for the change.
  base::makeDirectories(root.file("index.json.lock"));
  // No fetcher is given and the manifest source throws, so what follows has to work from the index
  // and the disk alone.
  TovikStore store(
      root.path(), nullptr,
      [](std::string) -> base::Future<std::string> { throw StoreStateError("offline"); }, "test");
  // The error surfaces once. By then the corrected index is already in memory, so the second init
  // has nothing left to do and the store stays usable.
  EXPECT_THROW(base::waitFor(store.init()), base::FileError);
  base::Future<void> again = store.init();
  EXPECT_TRUE(again.isReady()) << "the index is loaded; a second init returns at once";
  again.get();
  EXPECT_TRUE(base::waitFor(store.isCached("font", "kept", "1")));
  EXPECT_FALSE(base::waitFor(store.isCached("font", "gone", "1")));

  // The next change of the index writes the dropped entry's removal with it.
  (void)base::removePath(root.file("index.json.lock"));
  base::waitFor(store.evict("font", "kept", "1"));
  // Evicting "kept" writes the index as held in memory, which no longer has "gone" either, so the
  // file ends up empty and not with one stale entry.
  EXPECT_TRUE(CacheIndex::readDisk(root.file("index.json")).empty());
}

TEST(StoreManifestLifetime, AManifestIsFetchedAgainAfterFiveMinutesAndAStaleOneServesAFailure) {
  // The loop runs on this clock, so minutes pass by advance() alone; it is declared first because
  // the loop must not outlive it.
  base::FakeClock clock;
  base::EventLoop loop(clock);
  base::TempDir root("tovik-store-clock");
  int fetches = 0;
  ManifestSource source = [&fetches](std::string) -> base::Future<std::string> {
    ++fetches;
    // The first two fetches succeed and later ones fail, through the future and not by a throw
    // from the call itself.
    if (fetches > 2) {
      base::Promise<std::string> failed;
      failed.setError(std::make_exception_ptr(std::runtime_error("offline")));
      return failed.future();
    }
    return base::makeReadyFuture(std::string(R"({"schema":1,"artifacts":[{"category":"font","id":"a"}]})"));
  };
  TovikStore store(root.path(), nullptr, source, "scope");
  EXPECT_EQ(base::waitFor(store.listCategory("font")).size(), 1u);
  // 299 seconds are just short of the five minutes, so memory answers; two more make 301 and cause
  // the second fetch.
  clock.advance(std::chrono::seconds(299));
  (void)base::waitFor(store.listCategory("font"));
  EXPECT_EQ(fetches, 1);
  clock.advance(std::chrono::seconds(2));
  (void)base::waitFor(store.listCategory("font"));
  EXPECT_EQ(fetches, 2);
  // The age counts from the second fetch, so another 301 seconds expire that copy too. The third
  // fetch fails, and the expired manifest still supplies its one artifact.
  clock.advance(std::chrono::seconds(301));
  EXPECT_EQ(base::waitFor(store.listCategory("font")).size(), 1u);
  EXPECT_EQ(fetches, 3);
}

}  // namespace store_test
}  // namespace tovik::platform
