#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "agents/http/deep_seek_payload_decoder.h"
#include "agents/http/deep_seek_sse_parser.h"
#include "base/json/json.h"
#include "base/text/utf8_stream_decoder.h"

namespace tovik::agents {
namespace {

// A completion stream of text deltas, Cyrillic and ASCII, cut into 16 KiB network chunks.
std::vector<std::string> completionChunks() {
  std::string stream;
  for (int i = 0; stream.size() < (4u << 20); ++i) {
    const std::string text = i % 2 ? "Меняю отступы в main.tovik " : "and the theme colour ";
    stream +=
        "data: " + base::writeCompactJson({{"choices", {{{"delta", {{"content", text}}}}}}}) + "\r\n\r\n";
    if (i % 64 == 0) stream += ": keep-alive\r\n\r\n";
  }
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < stream.size(); at += 16384) chunks.push_back(stream.substr(at, 16384));
  return chunks;
}

std::int64_t totalBytes(const std::vector<std::string>& chunks) {
  std::int64_t bytes = 0;
  for (const std::string& chunk : chunks) bytes += static_cast<std::int64_t>(chunk.size());
  return bytes;
}

// Strict UTF-8 and event framing of the raw body (goal: at least 50 MB/s).
void BM_SseFramingOfACompletionStream(benchmark::State& state) {
  const std::vector<std::string> chunks = completionChunks();
  for (auto _ : state) {
    base::Utf8StreamDecoder utf8;
    DeepSeekSseParser parser;
    std::size_t payloads = 0;
    for (const std::string& chunk : chunks) payloads += parser.addChunk(utf8.decode(chunk)).size();
    benchmark::DoNotOptimize(payloads);
  }
  state.SetBytesProcessed(state.iterations() * totalBytes(chunks));
}
BENCHMARK(BM_SseFramingOfACompletionStream)->Unit(benchmark::kMillisecond);

// The same with every payload decoded into stream events, JSON included (no goal of its own).
void BM_SseDecodingIntoStreamEvents(benchmark::State& state) {
  const std::vector<std::string> chunks = completionChunks();
  for (auto _ : state) {
    base::Utf8StreamDecoder utf8;
    DeepSeekSseParser parser;
    std::size_t events = 0;
    for (const std::string& chunk : chunks) {
      for (const std::string& payload : parser.addChunk(utf8.decode(chunk))) {
        events += decodeDeepSeekPayload(payload).size();
      }
    }
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(state.iterations() * totalBytes(chunks));
}
BENCHMARK(BM_SseDecodingIntoStreamEvents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::agents
