#include <benchmark/benchmark.h>

#include <string>

#include "language/parser/tovik_element_parser.h"
#include "language/syntax/tovik_content_iterator.h"

namespace {

using tovik::language::TovikContentIterator;
using tovik::language::TovikElementParser;

// A document of screens with nested layout, parameters, texts, expressions, templates and
// collections, repeated up to the requested size.
std::string generateDocument(std::size_t bytes) {
  std::string text = "// generated screen document\n";
  int screen = 0;
  while (text.size() < bytes) {
    std::string n = std::to_string(screen++);
    text += "Screen" + n + " @count: 0 title: \"Screen " + n + "\"\n";
    text += "  #style padding: 12 color: \"#334455\"\n";
    text += "  Column gap: 8\n";
    text += "    Text \"Hello, world\" size: 14 weight: bold\n";
    text += "    Text $\"Count is ${count + 1} of " + n + "\"\n";
    text += "    Row align: center items: [1, 2, 3] meta: [k: \"v\", n: 2]\n";
    text += "      Button label: \"Add\" onPressed: (){count = count + 1}\n";
    text += "      Button label: {count > 0 ? \"Reset\" : \"Idle\"} duration: 300ms\n";
    text += "      Icon name: add_circle tint: 0xFF00AA opacity: 0.75\n";
    text += "    Chain\n";
    text += "      Padding all: 4\n";
    text += "      Text $title\n";
  }
  return text;
}

const std::string& document() {
  static const std::string text = generateDocument(5 * 1024 * 1024);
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
