// The local model server's stream reads a line of 20 MB that arrives in chunks of 16 KB (goal:
// well under a second, linear in the line's length), and the HTTP agent's stream framing reads
// an event of 4 MB the same way.
#include <benchmark/benchmark.h>

#include <string>

#include "agents/http/deep_seek_sse_parser.h"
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

}  // namespace
}  // namespace tovik::agents
