// Content verification, file restore, artifact downloads and the shared cache index, through the
// same code the studio runs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/content_crypto/canonical_json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_keys.h"
#include "platform/content_crypto/signed_revision_manifest.h"
#include "platform/store/cache_index.h"
#include "platform/store/http_artifact_fetcher.h"
#include "platform/store/tovik_store.h"
#include "tools/content_signer/revision_signer.h"

namespace {

using namespace tovik;

// The label is six characters long, and std::stol skips the blanks after it and stops at the unit,
// so "VmRSS:   2048 kB" gives 2048. If the file does not open or has no such line, the result is
// 0.
long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// A chain of three (root → intermediate → leaf) and the manifest the leaf signed.
void BM_VerifyChainOfThreeAndManifest(benchmark::State& state) {
  content_signer::RevisionSigner signer;
  std::vector<content_signer::RevisionFile> files;
  for (int i = 0; i < 40; ++i) files.push_back({"chrome/file" + std::to_string(i) + ".tovik", "content"});
  content_signer::BuiltRevision built = signer.build("studio", "r1", 1, files);
  const content_signer::Ed25519Key intermediate = content_signer::Ed25519Key::generate();
  const platform::ContentTime issued = built.manifest.payload.issuedAt;
  // This window of 48 hours on either side of the issue time encloses the leaf's 24 hours below,
  // so both certificates cover the moment of issue.
  platform::SigningCertificate middle{"mid-1",
                                      intermediate.publicKey,
                                      signer.rootId,
                                      issued - std::chrono::hours(48),
                                      issued + std::chrono::hours(48),
                                      {}};
  // The signature comes last because it is made over bytes derived from the certificate's own
  // fields.
  middle.signature = signer.root.sign(platform::canonicalJsonBytes(middle.signedPayload()));
  platform::SigningCertificate leaf =
      signer.leafCertificate(issued - std::chrono::hours(24), issued + std::chrono::hours(24), &intermediate);
  leaf.issuerKeyId = "mid-1";
  // The issuer has just become mid-1, so the leaf is signed anew with the private key whose public
  // half stands in the middle certificate.
  leaf.signature = intermediate.sign(platform::canonicalJsonBytes(leaf.signedPayload()));
  // Leaf first, then its issuer; the root stays out of the chain and reaches the check through the
  // roots.
  built.manifest.chain = {leaf, middle};
  const platform::TrustedRoots roots = signer.roots();
  for (auto _ : state) {
    const platform::ManifestCheck check = platform::verifyManifest(built.manifest, roots);
    if (check.verdict != platform::ManifestVerdict::valid) state.SkipWithError("the manifest did not verify");
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_VerifyChainOfThreeAndManifest)->Unit(benchmark::kMicrosecond);

// One 10 MB interface file, deflated and encrypted.
void BM_RestoreTenMegabyteFile(benchmark::State& state) {
  content_signer::RevisionSigner signer;
  std::string content;
  content.reserve(10 << 20);
  // Rows are added until the text reaches 10,485,760 bytes, so it may end a few bytes over. The
  // first row takes 23 bytes.
  for (int i = 0; content.size() < (10u << 20); ++i)
    content += "Row { Text(\"line " + std::to_string(i) + "\") }\n";
  const content_signer::BuiltRevision built = signer.build("studio", "r1", 1, {{"big.tovik", content}});
  const auto& blob = built.blobs.at("big.tovik");
  for (auto _ : state) {
    // The revision was built from one file, so the first manifest entry belongs to this blob.
    benchmark::DoNotOptimize(platform::restoreFile(blob, built.manifest.payload.files[0], signer.projectKey));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_RestoreTenMegabyteFile)->Unit(benchmark::kMillisecond);

// 100 MB from a loopback server into the cache, hashed and recorded; the counter says how much
// the resident set grew over the whole run.
void BM_ResolveHundredMegabytes(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir folder("tovik-bench-store");
  const std::string payload = folder.file("payload.bin");
  {
    // The enclosing braces destroy the stream before the file is hashed. Without them its last
    // bytes could still sit in the buffer, and the digest would not match the finished file.
    std::ofstream out(payload, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 13);
    for (int i = 0; i < 100; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  const std::string digest = platform::hex(platform::sha256Of(base::readFileBytes(payload)));
  // The manifest is part of the server's own script, so it is written before the server's address
  // is known; its url must end in the path of the route that serves the payload.
  const base::Json manifest = {{"schema", 1},
                               {"artifacts",
                                {{{"category", "app"},
                                  {"id", "update"},
                                  {"sha256", digest},
                                  {"sources", {{{"url", "{{origin}}/update.bin"}}}}}}}};
  base::testing_http::ScriptedHttpServer server(base::Json{
      {"routes",
       {{"/index.json", {{{"body", manifest.dump()}}}}, {"/update.bin", {{{"bodyFile", payload}}}}}}});
  auto client = std::make_shared<base::CurlHttpClient>();
  const long before = residentKilobytes();
  long grown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration gets a new folder and store, made with the clock stopped, so no earlier
    // download is there to answer the resolve.
    base::TempDir root("tovik-bench-cache");
    auto store = platform::TovikStore::forUrl(server.url(""), root.path(),
                                              std::make_shared<platform::HttpArtifactFetcher>(client));
    state.ResumeTiming();
    benchmark::DoNotOptimize(base::waitFor(store->resolve("app", "update", "1")));
    // Sampled once after each resolve, keeping the highest: rises of 3, 9 and 5 MB report 9. A
    // drop below the starting level reports 0.
    grown = std::max(grown, residentKilobytes() - before);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (100 << 20));
  state.counters["resident_growth_MB"] = static_cast<double>(grown) / 1024;
}
BENCHMARK(BM_ResolveHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

// One put through the index file's lock: re-read, write, fsync, rename.
void BM_LockedPut(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir root("tovik-bench-index");
  platform::CacheIndex index(root.file("index.json"));
  base::waitFor(index.load());
  // These entries give the timed puts an index with some content to read and write again.
  for (int i = 0; i < 50; ++i)
    base::waitFor(index.put("font/f" + std::to_string(i) + "/1/default", {"font/f/1/default/f.ttf"}));
  int n = 0;
  for (auto _ : state) {
    // The key stays the same and only the file name changes, x1.ttf then x2.ttf, so later
    // iterations add no further keys.
    base::waitFor(index.put("font/x/1/default", {"font/x/1/default/x" + std::to_string(++n) + ".ttf"}));
  }
}
BENCHMARK(BM_LockedPut)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
