#include <benchmark/benchmark.h>

#include <string>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"

namespace {

using namespace tovik;

// A static page of exactly 150 elements: a column of 37 coloured cards (container, padding,
// row and styled text each) and a closing text. Object parameters are not counted.
std::string staticPage() {
  std::string text = "Column crossAxisAlignment: start spacing: 8\n";
  for (int i = 0; i < 37; ++i) {
    text += "  Container height: " + std::to_string(40 + i % 4 * 8) + " color: 0xFF" +
            (i % 2 ? "4F46E5" : "0EA5E9") + "\n";
    text += "    #decoration color: 0xFF1E293B\n      #borderRadius circular 8\n";
    text +=
        "    Padding\n      #padding symmetric horizontal: 16 vertical: " + std::to_string(4 + i % 3 * 4) +
        "\n";
    text += "      Row mainAxisAlignment: spaceBetween\n";
    text += "        Text \"Card " + std::to_string(i) +
            "\"\n          #style color: white fontSize: " + std::to_string(14 + i % 3 * 2) +
            " fontWeight: w600\n";
  }
  text += "  Text \"The end\"\n";
  return text;
}

void BM_CompileStaticPage(benchmark::State& state) {
  web::WebCompiler compiler(web::WebCompilerSettings{});
  const std::string text = staticPage();
  // Warm the compiler: the first compile fills its function tables and caches.
  {
    auto root = language::TovikElementParser::fromString(text);
    benchmark::DoNotOptimize(compiler.compileToPlan(*root));
  }
  std::size_t bytes = 0;
  std::size_t script = 0;
  std::size_t warnings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto root = language::TovikElementParser::fromString(text);
    state.ResumeTiming();
    auto plan = compiler.compileToPlan(*root);
    bytes = plan.html.size() + plan.css.size();
    script = plan.script.size();
    warnings = plan.warnings.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["html_css_bytes"] = static_cast<double>(bytes);
  state.counters["script_bytes"] = static_cast<double>(script);
  state.counters["warnings"] = static_cast<double>(warnings);
}
BENCHMARK(BM_CompileStaticPage)->Unit(benchmark::kMicrosecond);

}  // namespace
