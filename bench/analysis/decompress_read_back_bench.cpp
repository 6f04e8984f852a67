#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "analysis/compression/tovik_compressor.h"

// Decompressing a 128-byte document of five macro copies whose plain form reads
// back with its macros copying to the parser's cap of 500,000 elements (the fuzz search's input):
// the read-back that tells the plain form apart took about a second. The goal is the answer
// within 10 ms.

namespace {

std::string slowInput() {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) +
                   "/fuzz/slow/format/plain_form_whose_macros_fan_out_where_the_document_did_not");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_DecompressAPlainFormThatFansOut(benchmark::State& state) {
  const std::string input = slowInput();
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(tovik::analysis::TovikCompressor().decompress(input));
    } catch (const tovik::analysis::DecompressError&) {
      // The answer this document gets.
    }
  }
}
BENCHMARK(BM_DecompressAPlainFormThatFansOut)->Unit(benchmark::kMillisecond);

}  // namespace
