// One authenticated JSON call of the platform client over loopback (goal: median at most 2 ms),
// beside the same request sent on the bare HTTP client; the snapshot entries of 5,000 project
// files read from disk (goal: at least 400 MB/s, resident memory growing by less than twice the
// largest file).
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/snapshot_sync.h"
#include "platform/client/api/sync_files.h"
#include "platform/tests/platform_fakes.h"

namespace {

using namespace tovik;

// Both call benchmarks use this one script, so path and answer are equal and the gap between their
// times comes from the client side.
const base::Json kScript = {
    {"routes", {{"/api/v1/organizations", {{{"body", R"([{"orgId":"o1","name":"A"}])"}}}}}}};

void BM_AuthedJsonCallOverLoopback(benchmark::State& state) {
  base::EventLoop loop;
  base::testing_http::ScriptedHttpServer server(kScript);
  platform::testing::MemoryTokenStore memory;
  base::waitFor(memory.store->setCurrent(std::string("me@x")));
  // Both writes are waited for before the client is made, so the first timed call already finds an
  // account and its tokens.
  base::waitFor(memory.store->write({"access", "refresh", "Bearer", std::nullopt}));
  platform::AuthedHttp http({server.url("")}, memory.store, {}, std::make_shared<base::CurlHttpClient>());
  for (auto _ : state) {
    // A failed call ends this benchmark with its error, not the whole run with an exception.
    try {
      const base::Json answer = base::waitFor(http.sendJson({.path = "/api/v1/organizations"}));
      benchmark::DoNotOptimize(answer);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      // SkipWithError only records the failure; the break is what leaves the loop.
      break;
    }
  }
}
BENCHMARK(BM_AuthedJsonCallOverLoopback)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareHttpCallOverLoopback(benchmark::State& state) {
  base::EventLoop loop;
  base::testing_http::ScriptedHttpServer server(kScript);
  base::CurlHttpClient client;
  for (auto _ : state) {
    // The request is built inside the loop because send takes it by move, which leaves nothing
    // reliable to send a second time.
    base::HttpRequest request;
    request.url = server.url("/api/v1/organizations");
    try {
      const base::HttpResponse response = base::waitFor(client.send(std::move(request)));
      benchmark::DoNotOptimize(response);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
  }
}
BENCHMARK(BM_BareHttpCallOverLoopback)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A result of 0 means the figure could not be read. In the growth sums below that gives a negative
// difference, which std::max drops.
long clientResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// 4,999 files of 16 KiB in 50 folders and one of 8 MiB, listed and read as the studio's sync does.
void BM_ManifestEntriesOfFiveThousandFiles(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir project("tovik-bench-sync");
  constexpr std::size_t kSmall = 16 << 10, kLargest = 8 << 20;
  std::string bytes(kLargest, '\0');
  // The first term alone repeats every 256 bytes; the second shifts the pattern by one every
  // 4,096, so byte 0 is 0 and byte 4096 is 1.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 4096);
  for (int i = 0; i < 5000; ++i) {
    const std::string folder = project.file("lib/part" + std::to_string(i % 50));
    // The first 50 indexes visit each folder once, so it exists before its first file is written;
    // index 50 comes back to part0.
    if (i < 50) base::makeDirectories(folder);
    // File i starts i bytes into the buffer, which varies the contents. The large one must
    // therefore stop 4,321 bytes short of 8 MiB to stay inside it, and the total below allows for
    // that: 90,287,903 bytes. The temporary stream closes at the end of the statement.
    std::ofstream(folder + "/f" + std::to_string(i) + ".tovik", std::ios::binary)
        .write(bytes.data() + i, static_cast<std::streamsize>(i == 4321 ? kLargest - i : kSmall));
  }
  const std::int64_t total =
      4999 * static_cast<std::int64_t>(kSmall) + static_cast<std::int64_t>(kLargest - 4321);
  // Clearing keeps the capacity, so shrink_to_fit asks for the 8 MiB back before the baseline is
  // taken. Counted in the baseline, that memory could hide growth during the reads.
  bytes.clear();
  bytes.shrink_to_fit();
  // The walk finishes before the future is returned, and it runs inside the timed loop. Folders
  // are passed over, so the list holds files only.
  const auto lister = [](const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) paths.push_back(entry.path().string());
    return base::makeReadyFuture(std::move(paths));
  };
  const long before = clientResidentKilobytes();
  long grown = 0;
  int reads = 0;
  // The counter runs on across iterations, and 5,000 small reads give 50 samples. Sampling is part
  // of the measured time, which is one reason not to do it on every read.
  const auto reader = [&](const std::string& path) {
    std::string read = base::readFile(path);
    // Sampled now and then, and always after a large read, while its bytes are held.
    if (++reads % 100 == 0 || read.size() > kSmall) grown = std::max(grown, clientResidentKilobytes() - before);
    return base::makeReadyFuture(std::move(read));
  };
  for (auto _ : state) {
    std::vector<platform::SyncFile> files =
        base::waitFor(platform::collectSyncFiles(project.path(), lister, reader));
    // The list is collected afresh in each iteration, so it can be given away here.
    const std::vector<platform::SnapshotFile> entries =
        base::waitFor(platform::SnapshotSync::manifestEntries(std::move(files)));
    if (entries.size() != 5000) state.SkipWithError("not every file was hashed");
    benchmark::DoNotOptimize(entries);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total);
  state.counters["resident_growth_MB"] = static_cast<double>(grown) / 1024;
  state.counters["largest_file_MB"] = static_cast<double>(kLargest) / (1 << 20);
}
BENCHMARK(BM_ManifestEntriesOfFiveThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same 5,000 entries with the files' bytes already in memory: the hashing alone.
void BM_ManifestEntriesOfFiveThousandFilesInMemory(benchmark::State& state) {
  base::EventLoop loop;
  constexpr std::size_t kSmall = 16 << 10, kLargest = 8 << 20;
  // The 5,000 entries share two strings, so the set costs little more than 8 MiB instead of about
  // 90 MB.
  auto largest = std::make_shared<std::string>(kLargest, '\0');
  for (std::size_t i = 0; i < largest->size(); ++i) (*largest)[i] = static_cast<char>(i * 31 + i / 4096);
  auto small = std::make_shared<std::string>(largest->substr(0, kSmall));
  std::vector<platform::SyncFile> files;
  for (int i = 0; i < 5000; ++i) {
    auto bytes = i == 4321 ? largest : small;
    // Each call hands out a copy, so the shared bytes remain intact for the next iteration; that
    // copying is timed along with the hashing.
    files.push_back(
        {"lib/f" + std::to_string(i) + ".tovik", [bytes] { return base::makeReadyFuture(*bytes); }});
  }
  for (auto _ : state) {
    const std::vector<platform::SnapshotFile> entries =
        base::waitFor(platform::SnapshotSync::manifestEntries(files));
    benchmark::DoNotOptimize(entries);
  }
  // The largest file is whole here, so the total is 90,292,224 bytes, 4,321 more than in the
  // benchmark on disk.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (4999 * static_cast<std::int64_t>(kSmall) + static_cast<std::int64_t>(kLargest)));
}
BENCHMARK(BM_ManifestEntriesOfFiveThousandFilesInMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
