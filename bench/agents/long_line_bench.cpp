// The local model server's stream reads a line of 20 MB that arrives in chunks of 16 KB (goal:
// well under a second, linear in the line's length), and the HTTP agent's stream framing reads
// an event of 4 MB the same way. A cloned project's `.tovik/trusted_mcp.json` of 100,000 names
// is read and sorted (goal: at most 1 s).
#include <benchmark/benchmark.h>

#include <string>

#include "agents/coding_agent/trusted_tools_file.h"
#include "agents/http/deep_seek_sse_parser.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "agents/local/narve_event.h"

namespace tovik::agents {
namespace {

void BM_LocalServerLineOf20Megabytes(benchmark::State& state) {
  const std::string chunk(16 * 1024, 'q');
  for (auto _ : state) {
    NarveSseParser parser;
    (void)parser.addChunk("event: round\ndata: ");
    for (int i = 0; i < 20 * 64; ++i) benchmark::DoNotOptimize(parser.addChunk(chunk));
    benchmark::DoNotOptimize(parser.addChunk("\n\n"));
  }
}
BENCHMARK(BM_LocalServerLineOf20Megabytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HttpAgentEventOf4Megabytes(benchmark::State& state) {
  const std::string chunk(16 * 1024, 'q');
  for (auto _ : state) {
    DeepSeekSseParser parser;
    (void)parser.addChunk("data: ");
    for (int i = 0; i < 4 * 64 - 1; ++i) benchmark::DoNotOptimize(parser.addChunk(chunk));
    benchmark::DoNotOptimize(parser.addChunk("\n\n"));
  }
}
BENCHMARK(BM_HttpAgentEventOf4Megabytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TrustedToolsFileOf100000Names(benchmark::State& state) {
  base::TempDir folder("tovik-trusted-bench");
  base::Json names = base::Json::array();
  for (int i = 0; i < 100000; ++i) names.push_back("mcp__server" + std::to_string(i) + "__*");
  const std::string path = folder.file("trusted_mcp.json");
  base::writeFileAtomically(path, base::Json{{"trusted", names}}.dump());
  for (auto _ : state) benchmark::DoNotOptimize(sortTrustedToolNames(readTrustedTools(path)));
}
BENCHMARK(BM_TrustedToolsFileOf100000Names)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tovik::agents
