// Compiling the scaffold page: an app bar, a list body, a floating button and a navigation bar.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"

namespace {

std::string scaffoldPage() {
  // The page is read from the source tree in binary mode, so its bytes reach the parser unchanged.
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/web/tests/data/e2e/scaffold_page.tovik",
                   std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void BM_CompileScaffoldPage(benchmark::State& state) {
  tovik::web::WebCompiler compiler(tovik::web::WebCompilerSettings{});
  const std::string text = scaffoldPage();
  {
    // Compiles once before timing, in a scope of its own so that this tree is released before the
    // loop begins.
    auto root = tovik::language::TovikElementParser::fromString(text);
    benchmark::DoNotOptimize(compiler.compileToPlan(*root));
  }
  std::size_t pageBytes = 0;
  std::size_t scriptBytes = 0;
  for (auto _ : state) {
    // Each pass parses the text again, so the time is that of parsing and compiling together,
    // without reading the file.
    auto root = tovik::language::TovikElementParser::fromString(text);
    auto plan = compiler.compileToPlan(*root);
    // The total includes the script, which is also reported alone to show its share of the page.
    pageBytes = plan.html.size() + plan.css.size() + plan.script.size();
    scriptBytes = plan.script.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["page_bytes"] = static_cast<double>(pageBytes);
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
}
BENCHMARK(BM_CompileScaffoldPage)->Unit(benchmark::kMillisecond);

}  // namespace
