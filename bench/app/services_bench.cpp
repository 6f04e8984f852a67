// The host services' costs: mock lookups, record puts and listings, cached bodies in memory,
// and one GET through the whole HTTP chain to a loopback server.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/http/adapter_tovik_http_client.h"
#include "app/http/common_http_client.h"
#include "app/http/common_http_headers.h"
#include "app/http/http_mock_store.h"
#include "app/http/mock_tovik_http_client.h"
#include "app/logging/app_logger.h"
#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "language/values/tovik_value.h"

namespace {

using namespace tovik;

// The lambda keeps its own copy of the path, so it does not refer back to the TempDir object, and
// it answers with a future that is already complete.
app::DirectoryProvider folderOf(const base::TempDir& folder) {
  return [path = folder.path()] { return base::makeReadyFuture(path); };
}

// Goal: at most 150 µs per lookup of a stored mock.
void mockLookup(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir project("tovik-bench-mocks");
  app::HttpMockStore store(
      [path = project.path()] { return base::makeReadyFuture(std::optional<std::string>(path)); });
  const std::string url = "https://api.example.com/v1/items?page=2";
  // Stored under the same method and URL that the loop asks for, and awaited first, so each timed
  // lookup is for a recorded mock.
  base::waitFor(store.record("GET", url, {200, R"({"items": [1, 2, 3], "next": "page=3"})"}));
  for (auto _ : state) {
    auto response = base::waitFor(store.lookup("GET", url));
    benchmark::DoNotOptimize(response);
  }
}
BENCHMARK(mockLookup)->Unit(benchmark::kMicrosecond);

// Ids differ for each number, so 10,000 calls give 10,000 separate records; id 4 becomes "note-4"
// with done true, id 5 has done false.
language::TovikMapPtr recordWithId(int id) {
  auto record = std::make_shared<language::TovikMap>();
  record->set("id", "note-" + std::to_string(id));
  record->set("title", "A note of moderate length " + std::to_string(id));
  record->set("done", id % 2 == 0);
  return record;
}

// Goals: 10,000 puts in at most 2 s; listing them in at most 40 ms.
void recordPuts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    base::EventLoop loop;
    base::TempDir folder("tovik-bench-records");
    app::HiveTovikRecordStore store(folderOf(folder));
    // An awaited call before the clock resumes keeps the work the store does for its first call
    // out of the put figure.
    base::waitFor(store.schemaVersion("warm-up"));
    state.ResumeTiming();
    // Each put is awaited before the next starts, so writes never overlap. One iteration covers
    // the whole batch: the 2 s goal comes to 200 µs per put.
    for (int i = 0; i < 10000; ++i) base::waitFor(store.put("notes", recordWithId(i)));
  }
}
BENCHMARK(recordPuts)->Unit(benchmark::kMillisecond)->Iterations(1);

void recordListing(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir folder("tovik-bench-records");
  app::HiveTovikRecordStore store(folderOf(folder));
  // The store is filled before the timed loop and then kept, so the iterations list the same
  // records from the same open store.
  for (int i = 0; i < 10000; ++i) base::waitFor(store.put("notes", recordWithId(i)));
  for (auto _ : state) {
    auto records = base::waitFor(store.list("notes"));
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(recordListing)->Unit(benchmark::kMillisecond);

// The first listing after the box is opened, which reads and decodes every record.
void recordListingCold(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir folder("tovik-bench-records");
  {
    // The inner block destroys the writer before the loop starts, so the stores timed below share
    // only the folder with it.
    app::HiveTovikRecordStore writer(folderOf(folder));
    for (int i = 0; i < 10000; ++i) base::waitFor(writer.put("notes", recordWithId(i)));
  }
  for (auto _ : state) {
    state.PauseTiming();
    // A new store for each iteration keeps every timed listing a first one; a store kept across
    // iterations would have been listed before.
    app::HiveTovikRecordStore store(folderOf(folder));
    base::waitFor(store.schemaVersion("warm-up"));
    state.ResumeTiming();
    auto records = base::waitFor(store.list("notes"));
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(recordListingCold)->Unit(benchmark::kMillisecond);

// Reads the second field of Linux's statm, the resident pages, and scales it by the page size:
// with 4096-byte pages, 2560 pages give 10240 KB. If the file cannot be read the result is 0.
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Goal: 10,000 cached 10 KB bodies add at most 10 MB of memory.
void cachedBodiesMemory(benchmark::State& state) {
  for (auto _ : state) {
    base::EventLoop loop;
    base::TempDir folder("tovik-bench-cache");
    app::HiveTovikCache cache(folderOf(folder));
    // 10,000 such bodies hold about 98 MB of text, so the goal can only be met if most of them do
    // not stay resident.
    const std::string body(10 * 1024, 'b');
    // One entry is stored before the baseline is read, so memory taken by the cache's first write
    // is not counted as added.
    base::waitFor(cache.set("warm-up", body));
    const long before = residentKilobytes();
    for (int i = 0; i < 10000; ++i)
      base::waitFor(cache.set("https://api.example.com/items/" + std::to_string(i), body));
    // The result is this counter, not the time: growth in KB divided by 1024, so 5120 KB shows as
    // 5.
    state.counters["added_MB"] = static_cast<double>(residentKilobytes() - before) / 1024.0;
  }
}
BENCHMARK(cachedBodiesMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: a median of at most 1 ms per GET through mocks, adapter, common client, retries and curl.
void loopbackGetThroughTheChain(benchmark::State& state) {
  app::initializeAppLogger();
  base::EventLoop loop;
  base::testing_http::ScriptedHttpServer server(
      base::Json::parse(R"([{"status": 200, "body": "{\"ok\":true}"}])"));
  base::TempDir project("tovik-bench-chain");
  auto headers = std::make_shared<app::CommonHttpHeaders>("device", "Tovik-Client/bench", "en");
  auto adapter =
      std::make_shared<app::AdapterTovikHttpClient>(headers, std::make_shared<app::CommonHttpClient>());
  // Nothing is recorded in this store, so it holds no mock that could answer the GET in place of
  // the server.
  auto mocks = std::make_shared<app::HttpMockStore>(
      [path = project.path()] { return base::makeReadyFuture(std::optional<std::string>(path)); });
  app::MockTovikHttpClient client(adapter, mocks);
  const std::string url = server.url("/items");
  for (auto _ : state) {
    auto response = base::waitFor(client.send("GET", url, {}));
    benchmark::DoNotOptimize(response);
  }
}
// The goal is a median, so the run is repeated five times and only the aggregates, the median
// among them, are reported.
BENCHMARK(loopbackGetThroughTheChain)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
