// The screen checks as the preview panel runs them after a frame, the outline an agent reads,
// and one crowded container's overlap scan. Goals: facts decoded plus all checks and the
// cascade rule on 2,000 nodes at most 5 ms; one container of 10,000 children at most 20 ms;
// an outline of 2,000 nodes at most 3 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "agent_tools/vision/checks/screen_check_functions.h"
#include "agent_tools/vision/screen_checks.h"
#include "agent_tools/vision/screen_outline.h"
#include "base/json/json.h"

namespace {

// A screen of rows, each a Row of an icon, a label and a small box, with some faint labels.
base::Json benchScreenFacts(int nodes) {
  base::Json list = base::Json::array();
  list.push_back({{"i", 0}, {"n", "Column"}, {"w", 390}, {"h", 20000}, {"f", "F"}, {"bg", "#FFFFFF"}});
  int id = 1;
  for (int row = 0; id + 4 <= nodes; ++row) {
    const int rowId = id++;
    list.push_back({{"i", rowId}, {"n", "Row"}, {"p", 0}, {"y", row * 40}, {"w", 390}, {"h", 40}, {"f", "F"}});
    list.push_back({{"i", id++}, {"n", "Icon"}, {"y", row * 40}, {"w", 24}, {"h", 24}, {"ic", true}});
    base::Json label{{"i", id++}, {"n", "Text"}, {"p", rowId}, {"x", 30}, {"y", row * 40}, {"w", 200}, {"h", 20},
                     {"t", "Row " + std::to_string(row)}, {"ts", {nullptr, 14, 400}}, {"s", {"tovik/list.tovik", row * 30}}};
    if (row % 7 == 0) label["cr"] = 2.1;
    list.push_back(label);
    list.push_back({{"i", id++}, {"n", "Box"}, {"p", rowId}, {"x", 300}, {"y", row * 40}, {"w", 10}, {"h", 10}});
  }
  return {{"v", 1}, {"root", {390, 844}}, {"n", list}};
}

base::Json crowdedContainer(int children) {
  std::mt19937 random(7);
  base::Json list = base::Json::array();
  list.push_back({{"i", 0}, {"n", "Column"}, {"w", 4000}, {"h", 4000}});
  for (int i = 1; i <= children; ++i)
    list.push_back({{"i", i}, {"n", "Text"}, {"p", 0}, {"x", std::uniform_int_distribution<int>(0, 3900)(random)},
                    {"y", std::uniform_int_distribution<int>(0, 3900)(random)}, {"w", 60}, {"h", 20},
                    {"t", "label " + std::to_string(i)}});
  return {{"v", 1}, {"n", list}};
}

void BM_DecodeCheckAndCascade2000(benchmark::State& state) {
  const base::Json facts = benchScreenFacts(2000);
  for (auto _ : state) {
    const tovik::agent_tools::ScreenModel model = tovik::agent_tools::ScreenModel::fromWire(facts);
    benchmark::DoNotOptimize(tovik::agent_tools::suppressCascade(model, tovik::agent_tools::runScreenChecks(model)));
  }
}
BENCHMARK(BM_DecodeCheckAndCascade2000)->Unit(benchmark::kMillisecond);

void BM_OverlapOneContainerOf10000(benchmark::State& state) {
  const tovik::agent_tools::ScreenModel model = tovik::agent_tools::ScreenModel::fromWire(crowdedContainer(10000));
  std::size_t found = 0;
  for (auto _ : state) {
    const auto findings = tovik::agent_tools::checkOverlap(model);
    found = findings.size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapOneContainerOf10000)->Unit(benchmark::kMillisecond);

void BM_Outline2000(benchmark::State& state) {
  const tovik::agent_tools::ScreenModel model = tovik::agent_tools::ScreenModel::fromWire(benchScreenFacts(2000));
  for (auto _ : state) benchmark::DoNotOptimize(tovik::agent_tools::describeScreen(model));
}
BENCHMARK(BM_Outline2000)->Unit(benchmark::kMillisecond);

}  // namespace
