#include <benchmark/benchmark.h>

#include <string>

#include "language/markdown/markdown_parser.h"

namespace tovik::language {
namespace {

std::string sampleMarkdown() {
  const std::string section =
      "# Release notes\n"
      "\n"
      "The **studio** now opens projects *faster*, and the `preview` keeps its place. See the\n"
      "[guide](https://example.com/guide) for details on the new _layout_ rules.\n"
      "\n"
      "- [x] Faster start-up\n"
      "- [ ] Offline mode\n"
      "  - nested item with **bold** text\n"
      "1. First step\n"
      "2) Second step\n"
      "> A quote that spans one line with a `code` span.\n"
      "\n"
      "| Name | Size | Notes |\n"
      "|:-----|:----:|------:|\n"
      "| app  | 12k  | **ok** |\n"
      "| lib  | 3k   | a \\| b |\n"
      "\n"
      "```js\n"
      "const x = 1;\n"
      "console.log(x);\n"
      "```\n"
      "---\n";
  std::string text;
  while (text.size() < 1 << 20) text += section;
  return text;
}

void BM_ParseMarkdown(benchmark::State& state) {
  std::string text = sampleMarkdown();
  for (auto _ : state) benchmark::DoNotOptimize(parseMarkdown(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseMarkdown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::language
