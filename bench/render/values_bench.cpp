/*
 * Times three conversions of the render value layer: colours in several notations, a nested
 * decoration, and a colour scheme derived from a seed. Inputs are prepared before each loop, and
 * one item is counted per iteration, so the reported rate is conversions per second.
 */
#include <benchmark/benchmark.h>

#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"
#include "render/values/colors/seed/tonal_spot_scheme.h"
#include "render/values/tovik_value_parser.h"

namespace {

using tovik::language::TovikValue;
using tovik::render::TovikValueObject;
using tovik::render::TovikValueParser;

void BM_TryParseColor(benchmark::State& state) {
  const TovikValue inputs[] = {TovikValue("#FF2196F3"), TovikValue("#2196F3"), TovikValue("0xFF2196F3"),
                               TovikValue("80FF0000"), TovikValue(std::int64_t(0xFF00FF00))};
  std::size_t i = 0;
  for (auto _ : state) {
    // Takes the five notations in turn, so the time is their average. The 5 must match the length
    // of inputs: pass 4 reads the last entry and pass 5 starts again at the first.
    benchmark::DoNotOptimize(TovikValueParser::tryParseColor(inputs[i++ % 5]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TryParseColor);

void BM_ParseDecoration(benchmark::State& state) {
  auto root = tovik::language::TovikElementParser::fromString(
      "Box\n"
      "  #decoration color:#FFFFFF shape:rectangle\n"
      "    #borderRadius circular 8\n"
      "    #border color:#888888 width:2\n"
      "    #boxShadow\n"
      "      :# color:#33000000 blurRadius:12 spreadRadius:1\n"
      "        #offset x:0 y:4\n");
  auto box = root->childElements().at(0);
  box->setMountedToWidgetTree();
  // The parameter is looked up and unwrapped once, outside the timing. Both results are
  // dereferenced directly, so the markup must keep its #decoration block.
  auto decoration = *TovikValueObject::of(*box->params.find("decoration"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TovikValueParser::parseDecoration(decoration));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDecoration);

void BM_SeedScheme(benchmark::State& state) {
  std::uint32_t seedColor = 0xFF6750A4;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tovik::render::seed::TonalSpotScheme(seedColor, tovik::render::TovikBrightness::dark)
            .toColorScheme());
    // Moves the seed so that consecutive passes work on different colours: 0xFF6750A4 is followed
    // by 0xFF6853A9. The unsigned sum wraps on overflow.
    seedColor += 0x010305;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeedScheme);

}  // namespace
