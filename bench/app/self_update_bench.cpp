// Goals: opening a stored 300-file revision at most 5 ms; a check of a revision whose 300 blobs
// the store already holds at most 150 ms (beside it, the same check downloading all 300); 10 KB read through
// the stored reader at most 200 µs; unpacking a 200 MB update archive of 5,000 entries at most 2 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/content/http_content_transport.h"
#include "app/content/revision_content_reader.h"
#include "app/content/revision_source.h"
#include "app/content/revision_store.h"
#include "app/content/revision_updater.h"
#include "app/http/common_http_client.h"
#include "app/logging/app_logger.h"
#include "app/update/extract_zip.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/x25519_key_pair.h"
#include "tools/content_signer/revision_signer.h"

namespace {

using tovik::content_signer::RevisionFile;
using tovik::content_signer::RevisionSigner;

// A store holding one committed revision of `count` documents of `size` bytes each.
struct StoredRevision {
  base::TempDir support{"tovik-bench-store"};
  RevisionSigner signer;
  std::shared_ptr<tovik::app::RevisionStore> store =
      std::make_shared<tovik::app::RevisionStore>("studio", support.path());

  // Plain files keep one blob per content across revisions, so a later revision finds them held.
  static std::vector<RevisionFile> documents(int count, std::size_t size, bool plain) {
    std::vector<RevisionFile> files;
    for (int i = 0; i < count; ++i) {
      RevisionFile file{"tovik/view" + std::to_string(i) + ".tovik", std::string(size, 'a' + i % 26)};
      if (plain) {
        file.codec = tovik::platform::ContentCodec::none;
        file.encrypted = false;
      }
      files.push_back(std::move(file));
    }
    return files;
  }

  StoredRevision(int count, std::size_t size, bool plain = false) {
    const std::vector<RevisionFile> files = documents(count, size, plain);
    const auto built = signer.build("studio", "r1", 1, files);
    tovik::app::RevisionStaging staging = store->begin("r1");
    for (const auto& [path, blob] : built.blobs) staging.write(path, blob);
    staging.writeManifest(built.manifestText());
    staging.commit(1);
  }
  std::unique_ptr<tovik::app::RevisionContentReader> reader() const {
    return std::make_unique<tovik::app::RevisionContentReader>(
        std::make_shared<tovik::app::StoredRevisionSource>(store),
        tovik::platform::X25519KeyPair::fromSeed(signer.buildPrivateKey), signer.roots());
  }
};

void BM_OpenA300FileStoredRevision(benchmark::State& state) {
  base::EventLoop loop;
  const StoredRevision revision(300, 200);
  for (auto _ : state) {
    auto reader = revision.reader();
    benchmark::DoNotOptimize(base::waitFor(reader->current()));
  }
}
BENCHMARK(BM_OpenA300FileStoredRevision)->Unit(benchmark::kMillisecond);

// Checks that install `next` over the stored r1, each from the same store; the content service
// answers the manifest and, when `serveBlobs`, every blob.
void runChecks(benchmark::State& state, StoredRevision& revision,
               const tovik::content_signer::BuiltRevision& next, bool serveBlobs) {
  base::Json routes = base::Json::object();
  routes["/v1/current"] = base::Json::array({base::Json::object(
      {{"status", 200},
       {"headers", base::Json::array({base::Json::array({"Content-Type", "application/json"})})},
       {"body", next.manifestText()}})});
  if (serveBlobs) {
    for (const auto& [path, blob] : next.blobs) {
      routes["/v1/blob/" + next.blobHash(path)] =
          base::Json::array({base::Json::object({{"status", 200}, {"bodyHex", tovik::platform::hex(blob)}})});
    }
  }
  base::testing_http::ScriptedHttpServer server(base::Json::object({{"routes", routes}}));
  auto transport = std::make_shared<tovik::app::HttpContentTransport>(
      server.url(""),
      tovik::platform::BuildCertificate{"build-1", revision.signer.buildPublicKey(), "root-1", {1}},
      std::vector<tovik::platform::SigningCertificate>{}, std::make_shared<tovik::app::CommonHttpClient>());
  const std::string pristine = revision.support.file("pristine");
  std::filesystem::copy(revision.support.file("apps"), pristine, std::filesystem::copy_options::recursive);
  for (auto _ : state) {
    auto updater = std::make_shared<tovik::app::RevisionUpdater>(revision.store, transport,
                                                                 revision.signer.roots(), nullptr);
    const tovik::app::UpdateOutcome outcome = base::waitFor(updater->check());
    if (outcome != tovik::app::UpdateOutcome::installed) {
      state.SkipWithError((std::string("r2 was not installed: ") + tovik::app::nameOf(outcome)).c_str());
      return;
    }
    state.PauseTiming();
    base::removeAll(revision.support.file("apps"));
    std::filesystem::copy(pristine, revision.support.file("apps"), std::filesystem::copy_options::recursive);
    state.ResumeTiming();
  }
}

// r2 lists the same 300 documents as the stored r1: the check fetches the manifest, finds every
// blob held and commits without downloading one.
void BM_CheckWith300HeldBlobs(benchmark::State& state) {
  tovik::app::initializeAppLogger();
  base::EventLoop loop;
  StoredRevision revision(300, 200, true);
  runChecks(state, revision,
            revision.signer.build("studio", "r2", 2, StoredRevision::documents(300, 200, true)), false);
}
BENCHMARK(BM_CheckWith300HeldBlobs)->Unit(benchmark::kMillisecond);

// The peer: r2 changes every document, so all 300 blobs are downloaded and written.
void BM_CheckWith300DownloadedBlobs(benchmark::State& state) {
  tovik::app::initializeAppLogger();
  base::EventLoop loop;
  StoredRevision revision(300, 200, true);
  runChecks(state, revision,
            revision.signer.build("studio", "r2", 2, StoredRevision::documents(300, 201, true)), true);
}
BENCHMARK(BM_CheckWith300DownloadedBlobs)->Unit(benchmark::kMillisecond);

void BM_Read10KBThroughTheStoredReader(benchmark::State& state) {
  base::EventLoop loop;
  const StoredRevision revision(1, 10 * 1024);
  auto reader = revision.reader();
  base::waitFor(reader->current());
  for (auto _ : state) benchmark::DoNotOptimize(base::waitFor(reader->read("tovik/view0.tovik")));
}
BENCHMARK(BM_Read10KBThroughTheStoredReader)->Unit(benchmark::kMicrosecond);

void BM_UnpackA200MBArchiveOf5000Entries(benchmark::State& state) {
  base::TempDir work{"tovik-bench-zip"};
  std::mt19937 random(7);
  std::string block(40 * 1024, '\0');
  for (int i = 0; i < 5000; ++i) {
    for (char& c : block) c = static_cast<char>(random());
    const std::string folder = work.file("src/app/d" + std::to_string(i / 100));
    if (i % 100 == 0) base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/f" + std::to_string(i), block);
  }
  if (std::system(("cd " + work.file("src") + " && zip -qr -0 ../a.zip app").c_str()) != 0) {
    state.SkipWithError("zip failed");
    return;
  }
  for (auto _ : state) {
    tovik::app::update::unpackZip(work.file("a.zip"), work.file("out"));
    state.PauseTiming();
    base::removeAll(work.file("out"));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UnpackA200MBArchiveOf5000Entries)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
