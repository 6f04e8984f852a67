// Compiling a dashboard: about 600 elements, 40 values bound in the browser, HTTP data with its
// slots, a session, a 200-row table of build-time rows and a 200-row list the browser renders.
// Goal: at most 25 ms and 12 KB of script.
#include <benchmark/benchmark.h>

#include <string>

#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"

namespace {

std::string dashboardPage() {
  std::string page = "Column @items: null @ok: false @err: null @user: null @st: \"checking\"";
  for (int i = 0; i < 40; ++i) page += " @v" + std::to_string(i) + ": " + std::to_string(i);
  page += " @rows: [";
  for (int i = 0; i < 200; ++i) page += std::string(i ? ", " : "") + "\"Item " + std::to_string(i) + "\"";
  page += "] crossAxisAlignment: start\n";
  page += "  Session mePath: \"/me\" user: $user status: $st\n";
  page += "    Text id: \"loading\" \"Checking\"\n    Text id: \"signedOut\" \"Signed out\"\n";
  page += "    Text $\"Hello ${user}\"\n";
  page += "  HttpData url: \"/api/summary\" data: $items loaded: $ok error: $err\n";
  page += "    Text id: \"loading\" \"Loading\"\n    Text id: \"ready\" $\"Summary: ${items}\"\n";
  page += "    Text id: \"error\" $\"Failed: ${err}\"\n";
  for (int i = 0; i < 40; ++i) {
    const std::string v = "v" + std::to_string(i);
    page += "  Row\n    Text $\"Metric " + std::to_string(i) + ": ${" + v + "}\"\n";
    page += "    TextButton onPressed: (){" + v + "++}\n      Text \"+\"\n";
  }
  for (int i = 0; i < 200; ++i) {
    page += "  Row\n    Text \"Row " + std::to_string(i) + "\"\n";
  }
  page += "  ListView.builder itemCount: {rows.length}\n    @Item\n      Row\n        Text {rows[index]}\n";
  page += "        TextButton onPressed: (){rows = []}\n          Text \"Clear\"\n";
  return page;
}

void BM_CompileDashboardPage(benchmark::State& state) {
  tovik::web::WebCompiler compiler(tovik::web::WebCompilerSettings{});
  const std::string text = dashboardPage();
  // The first compile's script beside a later one's: they must be the same size.
  static const std::size_t firstScriptBytes =
      compiler.compileToPlan(*tovik::language::TovikElementParser::fromString(text)).script.size();
  std::size_t scriptBytes = 0;
  for (auto _ : state) {
    auto root = tovik::language::TovikElementParser::fromString(text);
    auto plan = compiler.compileToPlan(*root);
    scriptBytes = plan.script.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["script_bytes"] = static_cast<double>(scriptBytes);
  state.counters["first_script_bytes"] = static_cast<double>(firstScriptBytes);
}
BENCHMARK(BM_CompileDashboardPage)->Unit(benchmark::kMillisecond);

}  // namespace
