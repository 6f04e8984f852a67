// The product window's content through the elements' own publishing: 500 publication rows
// (goal: at most 2 ms), the notifications `Transfers` gives under 1,000 progress updates a second
// (goal: at most 10 a second), and a brand kit's neutral palette (goal: at most 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/brandkit/neutral_palette.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/tests/product_fakes.h"

namespace {

using namespace tovik;

void BM_PublicationRows500(benchmark::State& state) {
  base::EventLoop loop;
  product_ui::testing_fakes::FakeAuth auth;
  product_ui::AuthStateNotifier states{auth};
  product_ui::testing_fakes::FakePublications publications;
  platform::Transfers transfers;
  platform::SavedFiles saved;
  for (int i = 0; i < 500; ++i) {
    platform::Publication publication;
    publication.projectId = "pr-" + std::to_string(i);
    publication.projectSlug = "shop" + std::to_string(i);
    publication.name = "Shop " + std::to_string(i);
    publication.state =
        i % 5 == 0 ? platform::PublicationState::unpublished : platform::PublicationState::published;
    publication.url = "https://shop" + std::to_string(i) + ".example";
    publication.hasWebsite = true;
    publication.hasApps = true;
    publication.revision = i;
    for (const char* target : {"android", "ios"})
      publication.apps.push_back(
          {publication.projectId, publication.projectSlug, target, true, i, std::nullopt});
    publications.list.push_back(publication);
    if (i % 10 == 0) transfers.start("publication:" + publication.projectId + ":android");
    if (i % 7 == 0) saved.record(publication.projectId + ":ios:rev" + std::to_string(i), "/tmp/x.ipa");
  }
  const product_ui::ProductDataDefinition definition =
      product_ui::publicationsDataDefinition({publications, auth, states, transfers, saved});
  const product_ui::ProductDataInputs inputs{{{"filter", ""}, {"kind", ""}}, nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(definition.values(inputs));
  state.counters["rows"] = 500;
}
BENCHMARK(BM_PublicationRows500)->Unit(benchmark::kMillisecond);

// The floor beside it: the same number of row maps of the same sizes (17 keys, two of 8 each),
// filled with constants, in the documents' own map type.
void BM_BareRowMapsOfTheSameShape500(benchmark::State& state) {
  const char* keys[17] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                          "j", "k", "l", "m", "n", "o", "p", "q"};
  for (auto _ : state) {
    auto rows = std::make_shared<language::TovikList>();
    for (int i = 0; i < 500; ++i) {
      auto row = std::make_shared<language::TovikMap>();
      for (const char* key : keys) row->set(key, language::TovikValue(std::int64_t{i}));
      for (int app = 0; app < 2; ++app) {
        auto inner = std::make_shared<language::TovikMap>();
        for (int k = 0; k < 8; ++k) inner->set(keys[k], language::TovikValue("x"));
        row->set(keys[16 - app], language::TovikValue(inner));
      }
      rows->items.push_back(language::TovikValue(row));
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_BareRowMapsOfTheSameShape500)->Unit(benchmark::kMillisecond);

// Ten seconds of one update per millisecond on the loop's fake clock. The goal is on the busiest
// second of the clock, [n s, n+1 s); the mean also counts the burst's first update, shown at once,
// and the last tick, at ten seconds.
void BM_TransferNotificationsAtAThousandUpdatesASecond(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  double perSecond = 0;
  int busiestSecond = 0;
  for (auto _ : state) {
    platform::Transfers transfers;
    transfers.start("download");
    std::array<int, 11> inSecond{};
    const base::TimePoint started = clock.now();
    quillon::ListenerHandle listening = transfers.addListener([&] {
      ++inSecond[std::min<std::size_t>(
          std::chrono::duration_cast<std::chrono::seconds>(clock.now() - started).count(), 10)];
    });
    for (int ms = 0; ms < 10'000; ++ms) {
      transfers.update("download", ms + 1, 10'000);
      clock.advance(std::chrono::milliseconds(1));
      loop.runUntilIdle();
    }
    perSecond = std::accumulate(inSecond.begin(), inSecond.end(), 0) / 10.0;
    busiestSecond = *std::max_element(inSecond.begin(), inSecond.end());
  }
  state.counters["notifications_per_s"] = perSecond;
  state.counters["busiest_second"] = busiestSecond;
}
BENCHMARK(BM_TransferNotificationsAtAThousandUpdatesASecond)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NeutralPalette(benchmark::State& state) {
  std::uint32_t primary = 0xFF1E40AFu;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        product_ui::generateNeutralsFromPrimary(primary, quillon::Brightness::dark, 0xFFE11D48u));
    primary += 0x010203u;
  }
}
BENCHMARK(BM_NeutralPalette)->Unit(benchmark::kMicrosecond);

}  // namespace
