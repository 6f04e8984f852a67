/*
 * Times base::parseJson on a generated object and sets its best round beside the best of node's
 * JSON.parse. The text is built once, parsed from memory here and handed to node through a
 * temporary file, so both get the same content. Node runs first, through a shell, and its printed
 * figures are scanned; without them the benchmark is skipped before its own loop starts.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "base/json/json.h"

namespace {

// One object of 100,000 keys, about 1.3 MB: what a crafted request or a large strings file holds.
std::string jsonBenchObject() {
  constexpr int kKeys = 100'000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i) {
    if (i > 0) text += ',';
    text += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
  }
  text += '}';
  return text;
}

// Collects the command's standard output, joining lines longer than a chunk. If the pipe cannot be
// opened the result is empty, which the caller's scan rejects.
std::string jsonBenchRun(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) out += chunk.data();
    ::pclose(pipe);
  }
  return out;
}

constexpr int kJsonRounds = 10;

// Our reader beside node's JSON.parse of the same text, each at its best of the same rounds.
void BM_JsonReadObjectOfManyKeysAgainstJsonParse(benchmark::State& state) {
  const std::string text = jsonBenchObject();
  const std::string path = "/tmp/tovik_json_object_" + std::to_string(::getpid()) + ".json";
  std::ofstream(path) << text;
  const std::string peer =
      jsonBenchRun("node --expose-gc " + std::string(TOVIK_SOURCE_DIR) +
                   "/bench/language/json_parse_peer.js " + path + " " + std::to_string(kJsonRounds));
  std::remove(path.c_str());
  double peerBytes = 0, peerNs = 0;
  if (std::sscanf(peer.c_str(), "{\"bytes\":%lf,\"bestNanoseconds\":%lf", &peerBytes, &peerNs) != 2) {
    state.SkipWithError("node gave no figures");
    return;
  }
  double bestNs = 1e300;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    base::Json read = base::parseJson(text);
    bestNs = std::min(
        bestNs, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started).count());
    benchmark::DoNotOptimize(read.size());
    state.PauseTiming();
    // Drops the parsed value while the clock is paused; left to the end of the scope, freeing it
    // would count towards the iteration's time.
    read = nullptr;
    state.ResumeTiming();
  }
  state.counters["tovik_ms"] = bestNs / 1e6;
  state.counters["json_parse_ms"] = peerNs / 1e6;
  // Above 1 means parseJson was faster: 20 ms for node against 10 ms here gives 2.
  state.counters["speed_vs_json_parse"] = peerNs / bestNs;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadObjectOfManyKeysAgainstJsonParse)
    ->Iterations(kJsonRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
