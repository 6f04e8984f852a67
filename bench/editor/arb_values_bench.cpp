// An inline translation edit reads the strings file of the shown locale and writes it back: a
// file of 100,000 keys (a cloned project may carry one) is read and rewritten by the preview's
// translation edit (goal: at most 1 s each).
#include <benchmark/benchmark.h>

#include <string>

#include "base/json/json.h"
#include "editor/preview/panel/arb_value.h"

namespace tovik::editor {
namespace {

std::string stringsFile(int keys) {
  std::string arb = "{";
  for (int i = 0; i < keys; ++i)
    arb += (i ? ",\n  \"key" : "\n  \"key") + std::to_string(i) + "\": \"text " + std::to_string(i) + "\"";
  return arb + "\n}\n";
}

void BM_ReadAKeyOfAStringsFileOf100000Keys(benchmark::State& state) {
  const std::string arb = stringsFile(100000);
  for (auto _ : state) benchmark::DoNotOptimize(readArbValue(arb, "key99999"));
}
BENCHMARK(BM_ReadAKeyOfAStringsFileOf100000Keys)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SetAKeyOfAStringsFileOf100000Keys(benchmark::State& state) {
  const std::string arb = stringsFile(100000);
  for (auto _ : state) benchmark::DoNotOptimize(setArbValue(arb, "key5", base::Json("changed")));
}
BENCHMARK(BM_SetAKeyOfAStringsFileOf100000Keys)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tovik::editor
