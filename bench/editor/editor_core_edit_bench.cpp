#include <benchmark/benchmark.h>

#include <string>

#include "editor/core/edit/tovik_structural_edit.h"

namespace {

// About 5,000 lines: sections of a column, each a row of texts with a style block.
std::string fiveThousandLineDocument() {
  std::string text = "Column\n";
  for (int section = 0; section < 1000; ++section) {
    text += "  Row spacing:8\n";
    text += "    Text \"item " + std::to_string(section) + "\" size:14\n";
    text += "      #style color:\"#112233\"\n";
    text += "    Text b\n";
    text += "  // section " + std::to_string(section) + "\n";
  }
  return text;
}

// Goal: 20 ms or less per edit on 5,000 lines, the re-read check included.
void BM_SetParamOnFiveThousandLines(benchmark::State& state) {
  const std::string text = fiveThousandLineDocument();
  const auto offset = static_cast<std::int64_t>(text.find("Text \"item 500\""));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovik::editor::TovikStructuralEdit::setParam(text, offset, {"#style", "color"}, "red"));
  }
}
BENCHMARK(BM_SetParamOnFiveThousandLines)->Unit(benchmark::kMillisecond);

void BM_ReparentOnFiveThousandLines(benchmark::State& state) {
  const std::string text = fiveThousandLineDocument();
  const auto moved = static_cast<std::int64_t>(text.find("Text \"item 10\""));
  const auto parent = static_cast<std::int64_t>(text.find("  Row", text.find("item 900")) + 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovik::editor::TovikStructuralEdit::reparent(text, 1, parent, moved));
  }
}
BENCHMARK(BM_ReparentOnFiveThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
