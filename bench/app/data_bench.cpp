// The records controller over the SQLite record store, and an HttpData cache hit.

#include <benchmark/benchmark.h>

#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "language/values/tovik_json.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/components/records/tovik_records_controller.h"

namespace {

using namespace tovik;

app::DirectoryProvider folderOf(const std::string& path) {
  return [path] { return base::makeReadyFuture(path); };
}

// Goal: 10,000 record writes and then a filtered read of them, reopened from the store, within 1 s
// (no copy of the collection per write).
void BM_RecordsTenThousandWritesThenFilteredRead(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    base::EventLoop loop;
    base::TempDir folder{"tovik-records-bench"};
    auto controller = render::TovikRecordsController::create(std::make_shared<app::HiveTovikRecordStore>(folderOf(folder.path())));
    state.ResumeTiming();
    for (int i = 0; i < 10'000; ++i) {
      auto fields = std::make_shared<language::TovikMap>();
      fields->set("title", "task " + std::to_string(i));
      fields->set("done", i % 3 == 0);
      (void)controller->add("tasks", fields);
    }
    loop.runUntilIdle();
    auto reopened = render::TovikRecordsController::create(std::make_shared<app::HiveTovikRecordStore>(folderOf(folder.path())));
    const render::TovikRecordList all = base::waitFor(reopened->load("tasks"));
    std::size_t done = 0;
    for (const auto& record : *all) done += record->get(language::TovikValue("done")) == language::TovikValue(true);
    benchmark::DoNotOptimize(done);
    if (all->size() != 10'000) state.SkipWithError("records were lost");
    state.PauseTiming();
    reopened->dispose();
    controller->dispose();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordsTenThousandWritesThenFilteredRead)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: a cached response read and decoded under 1 ms.
void BM_HttpDataCacheHit(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir folder{"tovik-cache-bench"};
  app::HiveTovikCache cache(folderOf(folder.path()));
  std::string body = "[";
  for (int i = 0; i < 100; ++i) body += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i) + ",\"name\":\"item\"}";
  body += "]";
  const std::string url = "https://api.example/items";
  const std::string key = render::TovikHttpDataBuilder::cacheKeyFor("GET", url, std::nullopt, std::nullopt);
  base::waitFor(cache.set(key, render::TovikHttpDataBuilder::cacheEnvelope(render::TovikHttpDataBuilder::nowMs(), body, url)));
  for (auto _ : state) {
    const std::optional<std::string> envelope = base::waitFor(cache.get(key));
    const std::optional<std::string> cached =
        render::TovikHttpDataBuilder::cachedBodyOf(*envelope, render::TovikHttpDataBuilder::nowMs(), url);
    benchmark::DoNotOptimize(language::tovikJsonDecode(*cached));
  }
}
BENCHMARK(BM_HttpDataCacheHit)->Unit(benchmark::kMicrosecond);

}  // namespace
