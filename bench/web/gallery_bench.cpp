// Compiling the gallery page, which holds an element of every kind the web builders serve.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"

namespace {

// The relative path is appended as plain text, so it must begin with a slash. Binary mode keeps
// the file's line endings as stored.
std::string pageText(const std::string& relative) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + relative, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void compilePage(benchmark::State& state, const std::string& text) {
  tovik::web::WebCompiler compiler(tovik::web::WebCompilerSettings{});
  {
    // One compile before the loop keeps the compiler's first-use work out of the measurement; the
    // same compiler then serves every pass.
    auto root = tovik::language::TovikElementParser::fromString(text);
    benchmark::DoNotOptimize(compiler.compileToPlan(*root));
  }
  std::size_t pageBytes = 0;
  std::size_t scriptBytes = 0;
  for (auto _ : state) {
    // Parsing is inside the timed loop, so the figure covers parse plus compile, and each compile
    // gets a fresh tree.
    auto root = tovik::language::TovikElementParser::fromString(text);
    auto plan = compiler.compileToPlan(*root);
    // The script is counted in the page total as well, so script_bytes is a part of page_bytes and
    // must not be added to it.
    pageBytes = plan.html.size() + plan.css.size() + plan.script.size();
    scriptBytes = plan.script.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["page_bytes"] = static_cast<double>(pageBytes);
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
}
void BM_CompileGalleryPage(benchmark::State& state) {
  compilePage(state, pageText("/web/tests/data/gallery.tovik"));
}
BENCHMARK(BM_CompileGalleryPage)->Unit(benchmark::kMillisecond);

// The page of the compiler's own element kinds: tiles, chips, popovers, layout and animated boxes.
void BM_CompileElementKindsPage(benchmark::State& state) {
  compilePage(state, pageText("/web/tests/data/e2e/element_kinds_page.tovik"));
}
BENCHMARK(BM_CompileElementKindsPage)->Unit(benchmark::kMillisecond);

}  // namespace
