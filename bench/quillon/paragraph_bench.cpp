#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "quillon/painting/paragraph.h"
#include "quillon/painting/text_style.h"

using namespace quillon;

namespace {

// A highlighted line of markup as the code editor shows it: runs of three colours, monospaced
// and letter-spaced, 145 characters long.
TextSpan highlightedCodeLine() {
  const std::vector<std::string> words = {"#style", " fontSize:", "{theme.textStyle.title.fontSize}", " color:",
                                          "{theme.colors.primary}", " weight:", "bold", " letterSpacing:", "0.5",
                                          " maxLines:", "2", " overflow:", "ellipsis"};
  TextSpan line;
  line.style.fontFamily = "DejaVu Sans Mono";
  line.style.fontSize = 13;
  line.style.letterSpacing = 0.8;
  line.children.push_back({std::string(18, ' '), {}, {}});
  const Color colours[] = {Color(0xFF7FB4FF), Color(0xFFE0E0E0), Color(0xFFF0A060)};
  for (std::size_t i = 0; i < words.size(); ++i) {
    TextStyle run;
    run.color = colours[i % 3];
    line.children.push_back({words[i], run, {}});
  }
  return line;
}

// Goal: a line scrolled into view is set up in well under a millisecond.
void BM_ParagraphSetUpLetterSpacedCodeLine(benchmark::State& state) {
  const TextSpan line = highlightedCodeLine();
  ParagraphStyle style;
  style.softWrap = false;
  style.maxLines = 1;
  for (auto _ : state) {
    Paragraph paragraph(line, style);
    paragraph.layout(kInfinity);
    benchmark::DoNotOptimize(paragraph.maxIntrinsicWidth());
  }
}
BENCHMARK(BM_ParagraphSetUpLetterSpacedCodeLine)->Unit(benchmark::kMicrosecond);

}  // namespace
