/*
 * Builds one markdown text of at least 1 MiB before timing, then parses it into sections on each
 * iteration and reports the rate from the text's size.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "agents/knowledge/markdown_outline.h"

namespace {

// About 1 MB of documentation: nested headings, prose with links, fenced code.
std::string megabyteOfMarkdown() {
  std::string text;
  for (int chapter = 0; text.size() < (1u << 20); ++chapter) {
    text += "# Chapter " + std::to_string(chapter) + "\n\nIntro prose for the chapter, see [next](c" +
            std::to_string(chapter + 1) + ".md#start).\n\n";
    for (int part = 0; part < 6; ++part) {
      text += "## Part " + std::to_string(part) + " ##\n";
      for (int line = 0; line < 8; ++line) {
        text += "A line of prose with ![a picture](p.png) and words about fields and forms.\n";
      }
      // By markdown's rules the # line inside the fence is code, not a heading, so a chapter has
      // 13 headings: its own and two for each of its six parts.
      text += "```tovik\n# not a heading\nColumn\n  Text \"hi\"\n```\n\n### Detail\nMore text.\n\n";
    }
  }
  return text;
}

// Goal: 1 MB in 10 ms or less.
void BM_ParseSectionsOfOneMegabyte(benchmark::State& state) {
  const std::string text = megabyteOfMarkdown();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovik::agents::parseSections(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSectionsOfOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
