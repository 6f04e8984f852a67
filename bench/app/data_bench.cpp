// The records controller over the SQLite record store, and an HttpData cache hit.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "render/builders/widgets/data/tovik_records_builder.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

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

// 10,000 record writes with what follows them on each change: nothing, a reader of the shown
// records, or a mounted `Records` element that shows the live (not deleted) records. Every fourth
// write deletes an earlier record, so the element's filter has work. Goal for the element: within
// 1 s. The last road lets the loop run after each write, so the element publishes once per write
// (a figure, no goal).
enum class Follower { none, reader, element, elementEachWrite };

void writeTenThousand(benchmark::State& state, Follower follower) {
  for (auto _ : state) {
    state.PauseTiming();
    base::EventLoop loop;
    base::TempDir folder{"tovik-records-bench"};
    auto controller = render::TovikRecordsController::create(std::make_shared<app::HiveTovikRecordStore>(folderOf(folder.path())));
    std::size_t reads = 0;
    bool wrong = false;
    auto reader = std::make_shared<const std::function<void()>>([&] { reads += controller->cached("tasks")->size(); });
    if (follower == Follower::reader) controller->addListener("tasks", reader);
    std::unique_ptr<quillon::HeadlessHost> host;
    language::TovikRootElementPtr root;
    const bool element = follower == Follower::element || follower == Follower::elementEachWrite;
    if (element) {
      render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<render::TovikRecordsBuilder>(controller)});
      root = language::TovikElementParser::fromString("@items: null @n: -1\nRecords collection: \"tasks\" data: $items count: $n\n");
      host = std::make_unique<quillon::HeadlessHost>(quillon::Size{200, 100});
      host->render(quillon::makeView<render::TovikBuilder>(root));
      loop.runUntilIdle();
      host->pump();
    }
    state.ResumeTiming();
    for (int i = 0; i < 10'000; ++i) {
      if (i % 4 == 3) {
        (void)controller->remove("tasks", "task-" + std::to_string(i - 3));
        continue;
      }
      auto fields = std::make_shared<language::TovikMap>();
      fields->set("id", "task-" + std::to_string(i));
      fields->set("title", "task " + std::to_string(i));
      fields->set("done", i % 3 == 0);
      (void)controller->add("tasks", fields);
      if (follower == Follower::elementEachWrite) loop.runUntilIdle();
    }
    loop.runUntilIdle();
    state.PauseTiming();
    if (element) {
      host->pump();
      const language::TovikValue n = root->params.find("n")->objectPtr<language::TovikSubscribeVariable>()->value();
      wrong = !(n == language::TovikValue(std::int64_t{5'000}));
      state.counters["shown"] = double(n.asInt());
      host.reset();
      loop.runUntilIdle();
    }
    benchmark::DoNotOptimize(reads);
    state.counters["goal_ms"] = follower == Follower::element ? 1000 : 0;
    controller->dispose();
    state.ResumeTiming();
    if (wrong) state.SkipWithError("the element shows a wrong count");
  }
}
void BM_RecordsTenThousandWritesAlone(benchmark::State& state) { writeTenThousand(state, Follower::none); }
void BM_RecordsTenThousandWritesReadPerChange(benchmark::State& state) { writeTenThousand(state, Follower::reader); }
void BM_RecordsTenThousandWritesFilteredPerChange(benchmark::State& state) {
  writeTenThousand(state, Follower::element);
}
void BM_RecordsTenThousandWritesFilteredPerWriteRun(benchmark::State& state) {
  writeTenThousand(state, Follower::elementEachWrite);
}
BENCHMARK(BM_RecordsTenThousandWritesAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecordsTenThousandWritesReadPerChange)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecordsTenThousandWritesFilteredPerChange)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecordsTenThousandWritesFilteredPerWriteRun)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// Writes published one per loop turn with a mounted `Records` element, as taps, a stream or an
// awaited import make them: the cost of a write, its publish and the element's, once the
// collection holds 1,000, 10,000, 30,000 and 100,000 records (filled in one batch first). Goal:
// flat, the cost at each size at most twice the cost at 1,000. The first writes after the batch
// also pay for it (the allocator sorts the pieces the batch's pending writes freed among the
// records, and the element's list grows once), so they are given apart, beside the settled cost
// of the writes after them.
void BM_RecordsWritePerLoopTurnAtSize(benchmark::State& state) {
  const int size = int(state.range(0));
  constexpr int kTimedWrites = 500;
  constexpr int kFirstWrites = 3;
  for (auto _ : state) {
    state.PauseTiming();
    base::EventLoop loop;
    base::TempDir folder{"tovik-records-bench"};
    auto controller = render::TovikRecordsController::create(
        std::make_shared<app::HiveTovikRecordStore>(folderOf(folder.path())));
    render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<render::TovikRecordsBuilder>(controller)});
    auto root = language::TovikElementParser::fromString(
        "@items: null @n: -1\nRecords collection: \"tasks\" data: $items count: $n\n");
    auto host = std::make_unique<quillon::HeadlessHost>(quillon::Size{200, 100});
    host->render(quillon::makeView<render::TovikBuilder>(root));
    loop.runUntilIdle();
    host->pump();
    for (int i = 0; i < size; ++i) {
      auto fields = std::make_shared<language::TovikMap>();
      fields->set("title", "task " + std::to_string(i));
      (void)controller->add("tasks", fields);
    }
    loop.runUntilIdle();
    host->pump();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    auto settledFrom = start;
    for (int i = 0; i < kTimedWrites; ++i) {
      if (i == kFirstWrites) settledFrom = std::chrono::steady_clock::now();
      auto fields = std::make_shared<language::TovikMap>();
      fields->set("title", "more " + std::to_string(i));
      (void)controller->add("tasks", fields);
      loop.runUntilIdle();
      host->pump();
    }
    const auto end = std::chrono::steady_clock::now();
    const double perWriteUs = std::chrono::duration<double, std::micro>(end - start).count() / kTimedWrites;
    const double firstWritesMs = std::chrono::duration<double, std::milli>(settledFrom - start).count();
    const double settledPerWriteUs =
        std::chrono::duration<double, std::micro>(end - settledFrom).count() / (kTimedWrites - kFirstWrites);
    state.PauseTiming();
    const language::TovikValue n = root->params.find("n")->objectPtr<language::TovikSubscribeVariable>()->value();
    const bool wrong = !(n == language::TovikValue(std::int64_t{size + kTimedWrites}));
    static double perWriteAtThousandUs = 0;
    static double settledAtThousandUs = 0;
    if (size == 1'000) {
      perWriteAtThousandUs = perWriteUs;
      settledAtThousandUs = settledPerWriteUs;
    }
    state.counters["records"] = size;
    state.counters["per_write_us"] = perWriteUs;
    if (perWriteAtThousandUs > 0) state.counters["per_write_vs_1000"] = perWriteUs / perWriteAtThousandUs;
    state.counters["first_3_writes_ms"] = firstWritesMs;
    state.counters["settled_per_write_us"] = settledPerWriteUs;
    if (settledAtThousandUs > 0) state.counters["settled_vs_1000"] = settledPerWriteUs / settledAtThousandUs;
    state.counters["goal_vs_1000"] = 2;
    host.reset();
    loop.runUntilIdle();
    controller->dispose();
    state.ResumeTiming();
    if (wrong) state.SkipWithError("the element shows a wrong count");
  }
}
BENCHMARK(BM_RecordsWritePerLoopTurnAtSize)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
