/*
 * Times turning a parsed document into widgets, without layout or painting.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/register/tovik_register.h"

namespace {

// A static document of about 10,000 elements: 100 columns of 99 rows each.
std::string staticDocument() {
  // Indentation sets the nesting: one outer column holds 100 columns of 99 boxes, 1 + 100 * (1 +
  // 99) = 10,001 elements.
  std::string text = "Column\n";
  for (int c = 0; c < 100; ++c) {
    text += "  Column\n";
    for (int r = 0; r < 99; ++r) text += "    SizedBox width: 10 height: 2\n";
  }
  return text;
}

void BuildStaticDocument(benchmark::State& state) {
  const std::string text = staticDocument();
  tovik::render::TovikRegister::defaultRegister();
  for (auto _ : state) {
    // Parsing is kept out of the measured time, yet repeated in each iteration so that every build
    // starts from fresh elements.
    state.PauseTiming();
    auto root = tovik::language::TovikElementParser::fromString(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(tovik::render::buildWidgetFromTovikElement(root->children.front()));
  }
}
BENCHMARK(BuildStaticDocument)->Unit(benchmark::kMillisecond);

}  // namespace
