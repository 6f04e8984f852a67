// A 600-element dashboard page with 40 reactive bindings: compile time and shipped script size.
#include <benchmark/benchmark.h>

#include <string>

#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"

namespace {

std::string dashboard() {
  // 20 tiles of 30 elements each; every other tile carries two bindings and a counter button.
  std::string text = "Column";
  // Declares n0 to n19 on the root, one counter for each tile below.
  for (int v = 0; v < 20; ++v) text += " @n" + std::to_string(v) + ": 0";
  text += "\n";
  for (int tile = 0; tile < 20; ++tile) {
    // Tile 3 uses n3 three times: its button raises it, its text shows it and its last container
    // is n3 * 3 wide. That makes two bindings a tile, 40 in all.
    const std::string n = "n" + std::to_string(tile);
    text += "  Container padding: {8} color: \"#f4f4f8\"\n    Column\n";
    text += "      TextButton onPressed: (){" + n + "++}\n        Text \"Add\"\n";
    text += "      Text $\"Value: ${" + n + "}\"\n";
    // Twelve rows with a text each are 24 elements; with the tile's other six that gives 30.
    for (int row = 0; row < 12; ++row) {
      text += "      Row\n        Text \"Label " + std::to_string(row) + "\"\n";
    }
    text += "      Container height: 4 width: {" + n + " * 3}\n";
  }
  return text;
}

void BM_CompileDashboard(benchmark::State& state) {
  const std::string source = dashboard();
  // There is no warming compile here, so the first one falls inside the timed loop, as does the
  // parsing of each pass.
  tovik::web::WebCompiler compiler{tovik::web::WebCompilerSettings{}};
  std::size_t scriptBytes = 0;
  for (auto _ : state) {
    auto root = tovik::language::TovikElementParser::fromString(source);
    auto plan = compiler.compileToPlan(*root);
    scriptBytes = plan.script.size();
    benchmark::DoNotOptimize(plan.html.data());
  }
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
}
BENCHMARK(BM_CompileDashboard)->Unit(benchmark::kMillisecond);

}  // namespace
