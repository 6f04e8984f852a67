#include <benchmark/benchmark.h>

#include <string>

#include "bench/language/screen_document.h"
#include "language/parser/tovik_element_parser.h"
#include "language/syntax/tovik_content_iterator.h"

namespace {

using tovik::language::TovikContentIterator;
using tovik::language::TovikElementParser;

const std::string& document() {
  static const std::string text = tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
  return text;
}

void BM_ReaderOnly(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto reader = TovikContentIterator::fromString(text);
    std::size_t tokens = 0;
    while (!reader.endOfInput()) {
      reader.readNewLineDepth();
      do {
        if (reader.readNextToken()) ++tokens;
      } while (!reader.lineDone());
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReaderOnly)->Unit(benchmark::kMillisecond);

// Text into its element tree; the tree's teardown is timed on its own below.
void BM_ParseDocument(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto root = TovikElementParser::fromString(text);
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDocument)->Unit(benchmark::kMillisecond);

// Dropping a parsed document: the cycle-breaking walk and every element's destruction.
void BM_DestroyDocument(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    state.PauseTiming();
    auto root = TovikElementParser::fromString(text);
    state.ResumeTiming();
    root.reset();
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DestroyDocument)->Unit(benchmark::kMillisecond);

// 10,000 usages of one macro with a small body; the document text is parsed outside the timing.
void BM_ExpandMacroUsages(benchmark::State& state) {
  std::string text = "@Card $title\n  Column\n    Text $title size: 14\n    Icon name: star\n";
  for (int i = 0; i < 10000; ++i) text += "$Card title: \"Item " + std::to_string(i) + "\"\n";
  for (auto _ : state) {
    state.PauseTiming();
    // Parse with the usages kept as placeholders by giving the definition a different name.
    std::string held = text;
    held.replace(0, 5, "@Cxrd");
    auto root = TovikElementParser::fromString(held);
    root->children[0]->name = "@Card";
    state.ResumeTiming();
    TovikElementParser::expandMacroUsages(*root);
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ExpandMacroUsages)->Unit(benchmark::kMillisecond);

}  // namespace
