/*
 * Checks project synchronisation from file paths up to a committed snapshot, along with hosting
 * addresses and the project and snapshot reads. The first tests need no server: they cover which
 * paths take part, how files are collected and hashed, and the size limit of a declaration. The
 * fixture then runs two servers, the platform API over HTTPS and a blob storage over HTTP. A push
 * hashes the files, negotiates, uploads what the API asks for to the storage and commits; the
 * tests compare the requests seen on both sides.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "base/crypto/sha256.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/snapshot_sync.h"
#include "platform/client/api/sync_files.h"
#include "platform/client/api/tovik_hosting.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_views.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

// {"routes": ...} members: each path with its answers in turn.
Json routesOf(std::initializer_list<std::pair<std::string, std::vector<Json>>> routes) {
  Json made = Json::object();
  for (const auto& [path, answers] : routes) {
    Json list = Json::array();
    for (const Json& each : answers) list.push_back(each);
    // A path listed twice keeps only the answers of its last entry.
    made[path] = list;
  }
  return made;
}

// Hashes the raw bytes of the text, the same input a file's content gives, so expected values can
// be computed from literals.
std::string hexSha(const std::string& text) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return base::crypto::hexOf(base::crypto::sha256Of(std::span<const std::uint8_t>(data, text.size())));
}

// The content is copied into the reader, so a file can be read repeatedly. The optional counter is
// kept as a pointer and must outlive the returned file.
SyncFile fileOf(std::string path, std::string bytes, int* reads = nullptr) {
  return {std::move(path), [bytes, reads] {
            if (reads) ++*reads;
            return base::makeReadyFuture(bytes);
          }};
}

TEST(SyncPaths, OnlyPlainProjectPathsTakePart) {
  // Refused are empty segments, including the one after a trailing slash, dot segments, names
  // starting with a dot, absolute paths, drive letters and backslashes.
  for (const char* refused : {"", ".git/config", "src/.env", "a//b", "../x", "/etc/x", "C:/x", "a\\b", "x/..",
                              ".tovik/state.json", "a/"})
    EXPECT_FALSE(isSyncablePath(refused)) << refused;
  // .well-known is the exception among names starting with a dot. Dots inside a name are fine, and
  // "1:x" is kept because a digit before the colon is no drive letter.
  for (const char* kept : {".well-known/assetlinks.json", "lib/main.tovik", "a.b/c..d", "1:x"})
    EXPECT_TRUE(isSyncablePath(kept)) << kept;

  // Backslashes become slashes, and a separator at the end of the root makes no difference.
  EXPECT_EQ(relativeSyncPath("C:\\work\\app\\", "C:\\work\\app\\lib\\main.tovik"), "lib/main.tovik");
  EXPECT_EQ(relativeSyncPath("/work/app", "/work/app/a/b"), "a/b");
  // The root must end at a segment boundary, so /work/app does not contain /work/apple. Letter
  // case counts as well.
  EXPECT_EQ(relativeSyncPath("/work/app", "/work/apple/x"), "/work/apple/x");
  EXPECT_EQ(relativeSyncPath("/work/App", "/work/app/x"), "/work/app/x");
  EXPECT_EQ(relativeSyncPath("/w", "D:\\else\\x"), "D:\\else\\x");
  // A path outside the root comes back unchanged. It still starts with a slash, so the path filter
  // refuses it, which is how such files drop out of a collection.
  EXPECT_FALSE(isSyncablePath(relativeSyncPath("/work/app", "/elsewhere/x")));
}

TEST(SyncPaths, CollectedFilesAreSortedAndReadLazily) {
  base::EventLoop loop;
  std::vector<std::string> readPaths;
  // Of these five paths, .git/HEAD and the one outside the root must be dropped. The rest are
  // listed out of order on purpose.
  const auto lister = [](const std::string&) {
    return base::makeReadyFuture(
        std::vector<std::string>{"/p/z.tovik", "/p/.git/HEAD", "/p/B.txt", "/p/a/.well-known/x", "/outside/y"});
  };
  const auto reader = [&readPaths](const std::string& path) {
    readPaths.push_back(path);
    return base::makeReadyFuture(std::string("bytes of ") + path);
  };
  const std::vector<SyncFile> files = base::waitFor(collectSyncFiles("/p/", lister, reader));
  std::vector<std::string> paths;
  for (const SyncFile& file : files) paths.push_back(file.path);
  // Sorted by byte value, so the capital B comes before the small a.
  EXPECT_EQ(paths, (std::vector<std::string>{"B.txt", "a/.well-known/x", "z.tovik"}));
  // Collecting must not open any file: contents are read when a file's read() is called.
  EXPECT_TRUE(readPaths.empty());
  ASSERT_EQ(files.size(), 3u);
  // The reader receives the full path as the lister gave it, not the relative one.
  EXPECT_EQ(base::waitFor(files[2].read()), "bytes of /p/z.tovik");
}

TEST(SnapshotEntries, HashesEstimatesAndLimit) {
  base::EventLoop loop;
  int reads = 0;
  // Two files share their content, and the third is empty and has no counter.
  const std::vector<SnapshotFile> entries = base::waitFor(SnapshotSync::manifestEntries(
      {fileOf("b.txt", "same", &reads), fileOf("a.txt", "same", &reads), fileOf("c", "")}));
  ASSERT_EQ(entries.size(), 3u);
  // Each of the two counted files is read once; equal contents do not save a read, as equality
  // shows only after hashing.
  EXPECT_EQ(reads, 2);
  // Entries keep the order of the input, so b.txt stays first. Sorting happens in the content hash
  // instead.
  EXPECT_EQ(entries[0], (SnapshotFile{"b.txt", hexSha("same"), 4}));
  EXPECT_EQ(entries[1].sha256, entries[0].sha256);
  EXPECT_EQ(entries[2].size, 0);
  EXPECT_EQ(SnapshotSync::contentHashOf({}), hexSha(""));
  EXPECT_EQ(SnapshotSync::contentHashOf(entries),
            SnapshotSync::contentHashOf({entries[2], entries[0], entries[1]}));
  // The hash covers lines of path, colon and content hash, sorted by path and joined by newlines
  // with none at the end. Sizes take no part in it.
  EXPECT_EQ(SnapshotSync::contentHashOf(entries),
            hexSha("a.txt:" + hexSha("same") + "\nb.txt:" + hexSha("same") + "\nc:" + hexSha("")));

  // 2 + 1000 × (4092 + 100) + (2202 + 100) is the limit exactly.
  std::vector<SnapshotFile> atLimit(1000, SnapshotFile{std::string(4092, 'p'), "", 0});
  // The size is estimated as 2 bytes plus, for each file, its path length and a fixed 100. Here
  // that is 2 + 4192000 + 2302 = 4194304, which still passes, so the limit is inclusive.
  atLimit.push_back({std::string(2202, 'q'), "", 0});
  EXPECT_NO_THROW(SnapshotSync::refuseIfBodyTooLarge(atLimit));
  // One more byte of path makes 4194305 and must be refused.
  atLimit.back().path += "q";
  try {
    SnapshotSync::refuseIfBodyTooLarge(atLimit);
    FAIL() << "a declaration over the limit passed";
  } catch (const SnapshotTooLargeException& refused) {
    EXPECT_EQ(refused.fileCount, 1001);
    EXPECT_EQ(refused.limitBytes, 4194304);
    // The message is meant for the user and is compared word for word, so a change to its wording
    // has to be made here as well.
    EXPECT_EQ(std::string(refused.what()),
              "SnapshotTooLargeException: в проекте 1001 файлов — объявление такого набора не помещается в 4 "
              "МиБ, которые принимает платформа. Уберите из синхронизации лишние каталоги.");
  }
}

TEST(TovikHostingTest, AddressesFromSlugs) {
  EXPECT_EQ(TovikHosting::siteUrlFor(std::string("shop")), "https://shop.tovik.site");
  EXPECT_EQ(TovikHosting::contentBaseUrlFor(std::string("shop")), "https://shop.content.tovik.site");
  // An empty slug is treated like a missing one: there is no address to build.
  EXPECT_FALSE(TovikHosting::siteUrlFor(std::string("")));
  EXPECT_FALSE(TovikHosting::contentBaseUrlFor(std::nullopt));
  EXPECT_FALSE(TovikHosting::correctPlatformUrl(std::nullopt));
  // Only the host is rewritten. The same text inside the path stays as it is.
  EXPECT_EQ(TovikHosting::correctPlatformUrl(std::string("https://a.tovik-sites.net/x.tovik-sites.net")),
            "https://a.tovik.site/x.tovik-sites.net");
  EXPECT_EQ(TovikHosting::correctPlatformUrl(std::string("https://a.example/p")), "https://a.example/p");
}

class SnapshotSyncTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::unique_ptr<ScriptedHttpServer> storage;
  std::shared_ptr<TovikPlatformClient> client;

  // The storage starts first because its address has to be written into the API's routes. Its
  // script is a plain list without paths, so one answer serves all uploads.
  void start(const Json& routes, const Json& storageScript = Json::array({Json{{"status", 200}}})) {
    storage = std::make_unique<ScriptedHttpServer>(storageScript, Transport::http);
    std::string text = base::writeCompactJson(routes);
    // The replacement works on the serialised text, as placeholders can sit at any depth of an
    // answer. 11 is the length of {{storage}}, and the loop ends when none is left.
    for (std::size_t at; (at = text.find("{{storage}}")) != std::string::npos;)
      text.replace(at, 11, storage->url(""));
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", Json::parse(text)}}, Transport::https);
    auto curl = std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    // The tokens go to the current account, so it is chosen before they are written.
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write({"sync-access", "sync-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<TovikPlatformClient>(PlatformConfig{api->url("")}, [] {}, memory.store, curl);
  }
  // Lists the API's requests alone; uploads are found in storage->received().
  std::vector<std::string> requests() const {
    std::vector<std::string> list;
    for (const auto& request : api->received()) list.push_back(request.method + " " + request.url);
    return list;
  }
};

const std::string kProject = "/api/v1/projects/p1/snapshots";

TEST_F(SnapshotSyncTest, PushUploadsOnlyMissingBlobsFourAtATime) {
  std::vector<SyncFile> files;
  Json targets = Json::array();
  // Seven files, but the API asks for the contents of f1 to f6 only, as if f0 were already stored.
  for (int i = 0; i < 7; ++i) {
    const std::string bytes = "content " + std::to_string(i);
    files.push_back(fileOf("f" + std::to_string(i), bytes));
    if (i > 0) targets.push_back(Json{{"sha256", hexSha(bytes)}, {"uploadUrl", "{{storage}}/blob/" + std::to_string(i) + "?sig=s3cret"}});
  }
  // The same content as f1 under another path: it is declared as a file of its own but must be
  // uploaded once.
  files.push_back(fileOf("copy-of-f1", "content 1"));
  // A hash that no local file has: the push must pass over it without failing.
  targets.push_back(Json{{"sha256", hexSha("unknown")}, {"uploadUrl", "{{storage}}/never"}});
  // The revision 3.7 checks that a fractional number is cut to 3. The delay of 150 ms on each
  // upload makes them overlap, so the storage can observe how many run at once.
  start(routesOf({{kProject + ":negotiate", {testing::jsonAnswer({{"revisionId", "r9"}, {"upload", targets}, {"missing", Json::array()}})}},
                  {kProject + "/r9:commit", {testing::jsonAnswer({{"revisionId", "r9"}, {"revision", 3.7}, {"fileCount", 8}})}}}),
        Json::array({Json{{"status", 200}, {"delayMs", 150}}}));
  std::vector<std::string> logged;
  client->authedHttp().lineObserver = [&logged](const std::string& line) { logged.push_back(line); };

  const RevisionSummary summary = base::waitFor(client->snapshotSync().push("p1", files));
  EXPECT_EQ(summary.revisionId, "r9");
  EXPECT_EQ(summary.revision, 3);
  EXPECT_EQ(requests(), (std::vector<std::string>{"POST " + kProject + ":negotiate", "POST " + kProject + "/r9:commit"}));
  const Json declared = Json::parse(api->received()[0].body);
  ASSERT_EQ(declared["files"].size(), 8u);
  // Each declared file has its path, hash and size; "content 0" is 9 bytes long.
  EXPECT_EQ(base::writeCompactJson(declared["files"][0]),
            R"({"path":"f0","sha256":")" + hexSha("content 0") + R"(","size":9})");
  EXPECT_EQ(api->received()[1].body, "{}");

  const auto uploads = storage->received();
  // Eight files are declared but six contents are uploaded: f0 was not asked for and the copy
  // shares the blob of f1.
  ASSERT_EQ(uploads.size(), 6u);
  for (const auto& upload : uploads) {
    EXPECT_EQ(upload.method, "PUT");
    // The upload address carries its own signature, so the account's token must not be sent along.
    EXPECT_EQ(testing::headerOf(upload, "authorization"), "");
    EXPECT_NE(upload.url, "/never");
  }
  EXPECT_EQ(storage->maxConcurrent(), 4);
  // The query of an upload address grants access to the storage and must not appear in the log
  // lines.
  for (const std::string& line : logged) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(SnapshotSyncTest, IncompleteSnapshotIsNegotiatedOnceMoreOnly) {
  const Json incomplete = testing::jsonAnswer({{"code", "incomplete_snapshot"}, {"detail", "blob lost"}}, 409);
  // The negotiate answer asks for no uploads, so each attempt consists of one negotiation and one
  // commit.
  start(routesOf({{kProject + ":negotiate", {testing::jsonAnswer({{"revisionId", "r1"}})}},
                  {kProject + "/r1:commit", {incomplete, incomplete, testing::jsonAnswer({{"revisionId", "r1"}})}}}));
  try {
    base::waitFor(client->snapshotSync().push("p1", {fileOf("a", "x")}));
    FAIL() << "the second refusal did not reach the caller";
  } catch (const PlatformApiException& refused) {
    EXPECT_EQ(refused.code, "incomplete_snapshot");
  }
  // Negotiate, commit, negotiate, commit: after the second refusal the push gives up and passes
  // the error on.
  EXPECT_EQ(requests().size(), 4u);
  // The next push commits at its first attempt.
  EXPECT_EQ(base::waitFor(client->snapshotSync().push("p1", {fileOf("a", "x")})).revisionId, "r1");
  // The third commit answer is a success, so the next push adds just two requests.
  EXPECT_EQ(requests().size(), 6u);
}

TEST_F(SnapshotSyncTest, RefusalsBeforeAnyRequestAndFailedUploads) {
  const auto uploadTo = [](const std::string& url) {
    return Json::array({Json{{"sha256", hexSha("x")}, {"uploadUrl", url}}});
  };
  start(routesOf({{kProject + ":negotiate",
                   {testing::jsonAnswer({{"revisionId", "r2"}, {"upload", uploadTo("{{storage}}/b")}}),
                    testing::jsonAnswer({{"revisionId", "r3"}, {"upload", uploadTo("http://example.com/b")}})}}}),
        Json::array({Json{{"status", 500}}}));
  std::vector<SyncFile> many;
  // The fixed 100 bytes per file already give 41944 × 100 = 4194400, above the limit of 4194304
  // whatever the paths are. One file fewer would give 4194300 before its paths are counted.
  for (int i = 0; i < 41944; ++i) many.push_back(fileOf(std::string(i < 2 ? 1 : 0, 'x') + std::to_string(i), ""));
  EXPECT_THROW(base::waitFor(client->snapshotSync().push("p1", many)), SnapshotTooLargeException);
  SyncFile unreadable{"gone", [] { return base::makeFailedFuture<std::string>(std::make_exception_ptr(std::runtime_error("unreadable"))); }};
  // The error of a failed read reaches the caller, and nothing may be declared for a file whose
  // content is unknown.
  EXPECT_THROW(base::waitFor(client->snapshotSync().push("p1", {unreadable})), std::runtime_error);
  EXPECT_TRUE(requests().empty());

  // This push gets the r2 answer and fails on the storage's 500. The next gets r3, whose upload
  // address is plain http on another host, and must throw too.
  EXPECT_THROW(base::waitFor(client->snapshotSync().push("p1", {fileOf("a", "x")})), PlatformApiException);
  EXPECT_ANY_THROW(base::waitFor(client->snapshotSync().push("p1", {fileOf("a", "x")})));
  // One upload in all, so the failed one was not tried again.
  EXPECT_EQ(storage->received().size(), 1u);
  EXPECT_EQ(requests().size(), 2u) << "a failed upload must not commit";
}

TEST_F(SnapshotSyncTest, ProjectsAndSnapshotReads) {
  const Json fileRef = Json{{"path", "a"}, {"sha256", "h"}};
  const Json summary = Json{{"revisionId", "r5"}, {"committedAt", "2026-01-01T00:00:00Z"}};
  // Routes go by path and not by method, so listing and creating projects share one list of
  // answers: the 204 is for the listing, the object for the creation.
  start(routesOf(
      {{"/api/v1/projects/p1/snapshots/current",
        {testing::jsonAnswer({{"code", "none"}}, 404), testing::jsonAnswer(Json::object(), 403),
         testing::jsonAnswer({{"revisionId", "r5"}, {"files", Json::array({fileRef})}})}},
       {kProject, {testing::jsonAnswer({{"items", Json::array({summary})}, {"nextCursor", "c"}})}},
       {"/api/v1/organizations/o1/projects",
        {Json{{"status", 204}}, testing::jsonAnswer({{"projectId", "p2"}, {"slug", "s"}, {"tier", "free"}})}},
       {"/api/v1/projects/p1/membership",
        {testing::jsonAnswer({{"projectSlug", ""}, {"ownerUserId", "u1"}, {"role", "owner"}}), testing::jsonAnswer({{"ownerUserId", 5}})}}}));
  SnapshotsApi& snapshots = client->snapshots();
  // A 404 means that the project has no snapshot yet and gives an empty result, while the 403 that
  // follows is thrown.
  EXPECT_FALSE(base::waitFor(snapshots.current("p1")));
  EXPECT_THROW(base::waitFor(snapshots.current("p1")), PlatformApiException);
  const auto manifest = base::waitFor(snapshots.current("p1"));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->files.at(0).sha256, "h");
  // A revision missing from the answer stays empty instead of becoming 0.
  EXPECT_FALSE(manifest->revision);
  EXPECT_EQ(base::waitFor(snapshots.history("p1")).items.at(0).revisionId, "r5");
  // A 204 has no body to parse and reads as an empty list.
  EXPECT_TRUE(base::waitFor(client->projects().listInOrg("o1")).empty());
  const ProjectView created = base::waitFor(client->projects().create("o1", "Shop", "shop"));
  EXPECT_EQ(created.projectId, "p2");
  const auto membership = base::waitFor(client->projects().membership("p1"));
  // An empty slug on the wire is read as no slug, but a number in place of the owner's id is an
  // error, as the second membership answer shows.
  EXPECT_FALSE(membership.projectSlug);
  EXPECT_EQ(membership.ownerUserId, "u1");
  EXPECT_THROW(base::waitFor(client->projects().membership("p1")), WireTypeError);

  const auto sent = api->received();
  // Indexes follow the calls above: 0 to 2 are the reads of the current snapshot, 3 the history, 4
  // the listing and 5 the creation.
  EXPECT_EQ(sent[3].url, kProject + "?limit=50");
  // The caller gives the organisation, name and slug; region and tier are filled in by the client.
  EXPECT_EQ(sent[5].body, R"({"slug":"shop","name":"Shop","region":"ru-central1","tier":"free"})");
  EXPECT_EQ(testing::headerOf(sent[0], "authorization"), "Bearer sync-access");
}

}  // namespace
}  // namespace tovik::platform
